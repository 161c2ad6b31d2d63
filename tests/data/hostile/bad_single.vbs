create
set FontSizeNS nan
set FontSizeNS inf
set FontSizeNS -inf
set FontSizeNS 1e30
paint bad_single.png
