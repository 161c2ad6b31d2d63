' Create the document
     success% = rvInitInstance(Me.hWnd, "My Document")     ' Insert name of document here
     
' Create the page
     success% = rvAddPage("", "Page Title", 8.500, 11.000, 300.000, False)     ' Insert template file name and page title
     
' Line Object: IDG_HORZLINE
     Call rvSetLineColor(RGB(255, 0, 0))
     Call rvSetLineWeight(9)
     success% = rvDrawLine(1.000, 2.000, 5.000, 2.000)
     
' Line Object: IDG_VERTLINE
     Call rvSetLineColor(RGB(0, 255, 0))
     Call rvSetLineWeight(9)
     For repeats% = 1 To 2
          success% = rvDrawLine(8.333 + (repeats% - 1) * -0.500, 1.000, 8.333 + (repeats% - 1) * -0.500, 3.000)
     Next repeats%
     
' Rectangle Object: IDG_RECTANGLE
     Call rvSetPattern(-1)
     Call rvSetFaceColor(RGB(0, 0, 255))
     Call rvSetEdgeColor(RGB(0, 0, 255))
     success% = rvFillRectangle(1.000, 4.000, 3.000, 6.000)
     
' Rectangle Object: IDG_RECTANGLE
     Call rvSetLineColor(RGB(0, 0, 0))
     Call rvSetLineWeight(9)
     success% = rvDrawBox(4.000, 4.000, 6.000, 6.000)
     
' Bitmap Object: IDG_BITMAP
     Call rvSetBkMode(OPAQUE)
     Call rvSetFaceColor(RGB(0, 0, 0))
     Call rvSetBackColor(RGB(255, 255, 255))
     success% = rvDrawBitmap(6.000, 7.000, 1.997, 1.997, "sample.bmp", TRUE)
     
' Text Object: IDG_TEXT
     Call rvSetLineColor(RGB(0, 0, 0))
     success% = rvSelectFont(36.000!, "Arial", 7, False, False, 0.000!)
     success% = rvDrawText(1.000, 8.000, """HM\""", 4.000, 0.000, 1.000, 0)
     
' Preview the document
     Call rvPreviewWindow
     
