create
size 60000 60000
paint huge.png
