# A document built, viewed in the control's page view and previewed.
create
set Caption Print
click
set DocTitle Invoice
set CreateDocument True
set CreatePage True
set XPos 1
set YPos 1
set PrintText Total due
set Paragraph True
get GetXTextPos
size 103 203
set DisplayPageNum 1
set PictureScale 2
scroll h thumb 100
paint zenta.png
set PrintEventOnly True
set Preview True
button Print
button Close
