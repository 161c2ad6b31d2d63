' Create the document
          Zenta1.DocTitle = "My Document"     ' Add name of Document here
     Zenta1.CreateDocument = True
     
' Create the page
          Zenta1.PageTitle = "Page Name"     ' Add name of Page here
          Zenta1.TemplateFile = ""     ' Add name of Template File here
          Zenta1.PaperWidth = 8.500
          Zenta1.PaperHeight = 11.000
          Zenta1.Resolution = 300
          Zenta1.Landscape = False
     Zenta1.CreatePage = True
     
' Line Object: IDG_HORZLINE
          Zenta1.LineColor = RGB(255, 0, 0)
          Zenta1.LineWeight = 9
          Zenta1.XPos = 1.000
          Zenta1.YPos = 2.000
          Zenta1.X2 = 5.000
          Zenta1.Y2 = 2.000
     Zenta1.DrawLine = True
     
' Line Object: IDG_VERTLINE
     For repeats% = 1 To 2
          Zenta1.LineColor = RGB(0, 255, 0)
          Zenta1.LineWeight = 9
          Zenta1.XPos = 8.333 + (repeats% - 1) * -0.500
          Zenta1.YPos = 1.000
          Zenta1.X2 = 8.333 + (repeats% - 1) * -0.500
          Zenta1.Y2 = 3.000
     Zenta1.DrawLine = True
     Next repeats%
     
' Rectangle Object: IDG_RECTANGLE
          Zenta1.LineColor = RGB(0, 0, 255)
          Zenta1.LineWeight = 0
          Zenta1.Pattern = -1
          Zenta1.FaceColor = RGB(0, 0, 255)
          Zenta1.EdgeColor = RGB(0, 0, 255)
          Zenta1.XPos = 1.000
          Zenta1.YPos = 4.000
          Zenta1.X2 = 3.000
          Zenta1.Y2 = 6.000
     Zenta1.FillRectangle = True
     
' Rectangle Object: IDG_RECTANGLE
          Zenta1.LineColor = RGB(0, 0, 0)
          Zenta1.LineWeight = 9
          Zenta1.Pattern = -2
          Zenta1.XPos = 4.000
          Zenta1.YPos = 4.000
          Zenta1.X2 = 6.000
          Zenta1.Y2 = 6.000
     Zenta1.Rectangle = True
     
' Bitmap Object: IDG_BITMAP
          Zenta1.FaceColor = RGB(0, 0, 0)
          Zenta1.BackGroundColor = RGB(255, 255, 255)
          Zenta1.MakeOpaque = True
          Zenta1.XPos = 6.000
          Zenta1.YPos = 7.000
          Zenta1.ObjWidth = 1.997
          Zenta1.ObjHeight = 1.997
          Zenta1.StretchBitmap = True
          Zenta1.Filename = "sample.bmp"
     Zenta1.DrawBitmap = True
     
' Text Object: IDG_TEXT
     ' Select Font:
          Zenta1.SizeFont = 36.00
          Zenta1.NameFont = "Arial"
          Zenta1.WeightFont = 7
          Zenta1.Italic = False
          Zenta1.Underline = False
          Zenta1.Rotation = 0.00
     Zenta1.SelectFont = True
     ' Draw Text:
          Zenta1.LineColor = RGB(0, 0, 0)
          Zenta1.Indent = 0.000
          Zenta1.Justify = 0
          Zenta1.FieldWidth = 4.000
          Zenta1.LineSpacing = 1.000
          Zenta1.XPos = 1.000
          Zenta1.YPos = 8.000
          Zenta1.PrintText = """HM\"""
     Zenta1.Paragraph = True
     
' Preview the document
     Zenta1.Preview = True
     
