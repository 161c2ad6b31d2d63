Sub Zenta1_PrintEvent()
  For i% = 1 To 3 Step 2: If i% > 1 Then Debug.Print "x" & i% Else Call Me_Go(1, _
 2)
  Next i%
End Sub
Declare Function rvDrawLine Lib "RVDLL" Alias "RVDRAWLINE" (ByVal a As Single, b!, c As Single, d As Single) As Integer
While Not x Or y <> &H10&
x = (x + 1) * -2 ^ 2 \ 3 Mod 5
Wend
