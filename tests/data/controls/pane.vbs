# A pane showing a colour, as the designer's dialog bar uses it.
create
get FlashColor
set FlashColor RGB(255,0,0)
get FlashColor
set Caption Current colour
get Caption
click
paint pane.png
destroy
