# A quoted name keeps its blanks, a name in use is refused, and a click on
# an invisible control raises nothing.
create ZENTA "Order Form"
create ZENTA "order form"
select "Order Form"
click
set Visible False
click
