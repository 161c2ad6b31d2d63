# One good line, three bad ones, then a good one: the bad lines are reported
# by number and the script runs on.
create
set NoSuchProperty 1
frobnicate now
set Margin lots
get Margin
