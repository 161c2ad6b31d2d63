#!/usr/bin/env python3
"""Writes the property pages and context maps of the control help books.

Each property's help context is its index in the control's property list, so
the pages are generated from one table per control: run this after changing a
table, and commit what it writes (zenta/properties.html, zenta/contexts.txt,
pane/properties.html, pane/contexts.txt).
"""
import html
import pathlib

HERE = pathlib.Path(__file__).resolve().parent

ACTION = "action"

# index, name, type, default, what it does
ZENTA = [
    (12, "CreateDocument", ACTION, "", "Setting it True starts a document: the engine's instance with DocTitle as its title (rvInitInstance). Every other drawing property acts on this document."),
    (13, "CreatePage", ACTION, "", "True adds a page of PaperWidth x PaperHeight inches at Resolution dots per inch, based on TemplateFile when one is named, titled PageTitle and turned when Landscape is True (rvAddPage). The page's drawing context is then in hMetaDC."),
    (14, "DeleteDocument", ACTION, "", "True ends the document and frees its pages (rvExitInstance)."),
    (15, "PageTitle", "String", "\"Untitled\"", "The title the next page gets; the Document Viewer lists pages by it."),
    (16, "PaperWidth", "Single", "8.5", "Width of the next page, in inches."),
    (17, "PaperHeight", "Single", "11.0", "Height of the next page, in inches."),
    (18, "Resolution", "Integer", "300", "Dots per inch of the next page. Positions are converted to whole dots at this resolution."),
    (19, "DocTitle", "String", "\"Document Viewer\"", "The document's title: the caption of the Document Viewer and the name of print jobs."),
    (20, "Preview", ACTION, "", "True shows the document in the Document Viewer, where the user pages, zooms and prints. The PrintEvent and PreviewClosing events come from it."),
    (21, "FormFile", "String", "\"\"", "The metafile of a form's fixed content that MergeForm puts on the page (the designer's File > Create Windows MetaFile)."),
    (22, "MergeForm", ACTION, "", "True draws the metafile FormFile over the whole current page (rvMergeTswForm)."),
    (23, "XPos", "Single", "0.0", "The left, or first x, of the next shape, text or bitmap, in inches from the page's left edge."),
    (24, "YPos", "Single", "0.0", "The top, or first y, of the next shape, text or bitmap, in inches from the page's top edge."),
    (25, "ObjWidth", "Single", "0.0", "Width in inches of the next merged metafile, bitmap or 3-D bar."),
    (26, "ObjHeight", "Single", "0.0", "Height in inches of the next merged metafile, bitmap or 3-D bar."),
    (27, "MergeMetaFile", ACTION, "", "True draws the metafile MetaFile into the box XPos, YPos, ObjWidth, ObjHeight (rvMergeMetaFile)."),
    (28, "MetaFile", "String", "\"\"", "The metafile that MergeMetaFile draws."),
    (29, "PercentScreen", "Integer", "95", "How much of the screen the Document Viewer's page takes, in percent."),
    (30, "ShadowWidth", "Integer", "7", "Width in pixels of the shadow under the page in the Document Viewer."),
    (31, "FieldNumber", "Integer", "1", "The data field, by number in the page's template, that FillFieldNumber fills."),
    (32, "FieldID", "String", "\"\"", "The data field, by its I.D. in the page's template, that FillFieldID fills."),
    (33, "FillFieldNumber", ACTION, "", "Any value fills field FieldNumber of the current page with FieldData (rvFillFieldNumber). Filled fields are drawn when the page is closed."),
    (34, "FillFieldID", ACTION, "", "Any value fills the field whose I.D. is FieldID with FieldData (rvFillFieldID)."),
    (35, "FieldData", "String", "\"\"", "The text FillFieldNumber and FillFieldID put into a field."),
    (36, "ClearFields", ACTION, "", "True empties every data field of the current page (rvClearDataFields)."),
    (37, "PrintDocument", ACTION, "", "True prints the document without showing it (rvPrintOnly), with the print settings below."),
    (38, "FirstPrintPage", "Integer", "1", "The first page printed when PrintAll is False."),
    (39, "LastPrintPage", "Integer", "1", "The last page printed when PrintAll is False."),
    (40, "PrintCurrent", "Boolean", "False", "Kept with the form; the print settings use FirstPrintPage, LastPrintPage and PrintAll."),
    (41, "PrintRange", "Boolean", "False", "Kept with the form; the print settings use FirstPrintPage, LastPrintPage and PrintAll."),
    (42, "PrintAll", "Boolean", "True", "True prints every page; False prints FirstPrintPage to LastPrintPage."),
    (43, "SetPoint", ACTION, "", "True stores (XPos, YPos) as point number CurrentPoint of the polygon's point table."),
    (44, "NumPoints", "Integer", "0", "How many points of the point table FillPolygon uses."),
    (45, "Radius", "Single", "0.0", "Radius in inches of the next circle or pie."),
    (46, "ThreeDThickness", "Single", "0.2", "Depth in inches of 3-D pies and bars."),
    (47, "ThreeDAngle", "Single", "45.0", "The angle, in degrees, at which a 3-D bar's depth recedes."),
    (48, "FaceColor", "Colour", "black", "Fill colour of filled shapes and the face of 3-D shapes."),
    (49, "EdgeColor", "Colour", "black", "Outline colour of filled shapes and the edges of 3-D shapes."),
    (50, "StartAngle", "Single", "0.0", "Where the next arc or pie starts, in degrees counter-clockwise from three o'clock."),
    (51, "EndAngle", "Single", "360.0", "Where the next arc or pie ends, in degrees."),
    (52, "Polygon", ACTION, "", "Does nothing; use SetPoint and FillPolygon."),
    (53, "FillPolygon", ACTION, "", "True fills the polygon of the first NumPoints points of the point table (rvFillPolygon)."),
    (54, "DrawCircle", ACTION, "", "True draws the arc of the circle or ellipse at XPos, YPos with Radius and Aspect, from StartAngle to EndAngle (rvDrawCircle)."),
    (55, "FillCircle", ACTION, "", "True fills that circle, ellipse or pie slice (rvFillCircle)."),
    (56, "Pie", ACTION, "", "True draws the outline of that pie slice (rvDrawPieOutline)."),
    (57, "ThreeDPie", ACTION, "", "True draws that pie slice in 3-D, ThreeDThickness deep (rvDrawThreeDPie)."),
    (58, "ThreeDBar", ACTION, "", "True draws a 3-D bar at XPos, YPos, ObjWidth x ObjHeight, receding at ThreeDAngle (rvDrawThreeDBar)."),
    (59, "Aspect", "Single", "1.0", "Height over width of the next ellipse: 1.0 draws a circle."),
    (60, "TemplateFile", "String", "\"\"", "The data template (.tf, made by the designer) the next page is based on: its size, resolution and data fields."),
    (61, "Pattern", "Integer", "-1", "Fill pattern of filled shapes: -1 solid, 0 to 5 the hatch styles (horizontal, vertical, falling, rising, cross, diagonal cross). Other values fill solid."),
    (62, "LineColor", "Colour", "black", "Colour of lines, outlines and text."),
    (63, "LineWeight", "Integer", "0", "Line width in dots; 0 draws one dot wide."),
    (64, "DrawLine", ACTION, "", "True draws a line from (XPos, YPos) to (X2, Y2) (rvDrawLine)."),
    (65, "X2", "Single", "0.0", "The second x of lines and rectangles, in inches."),
    (66, "Y2", "Single", "0.0", "The second y of lines and rectangles, in inches."),
    (67, "BackGroundColor", "Colour", "black", "Colour behind hatches and opaque text."),
    (68, "Rectangle", ACTION, "", "True draws the outline of the rectangle from (XPos, YPos) to (X2, Y2) (rvDrawBox)."),
    (69, "FillRectangle", ACTION, "", "True fills that rectangle with FaceColor and Pattern (rvFillRectangle)."),
    (70, "CurrentPoint", "Integer", "1", "The point of the point table SetPoint stores, counted from 1."),
    (71, "StartCloseUp", "Boolean", "False", "True opens the Document Viewer zoomed in."),
    (72, "MakeOpaque", ACTION, "", "Any value makes hatches and text draw their background (rvSetBkMode)."),
    (73, "MakeTransparent", ACTION, "", "Any value makes hatches and text leave their background as it is."),
    (74, "SizeFont", "Single", "12.0", "Size in points of the font SelectFont selects."),
    (75, "NameFont", "String", "\"Arial\"", "Typeface of the font SelectFont selects."),
    (76, "WeightFont", "Integer", "3", "Weight of that font, from 1 (thin) to 9 (black): 4 is normal, 7 bold."),
    (77, "Italic", "Boolean", "False", "True selects the italic face."),
    (78, "Underline", "Boolean", "False", "True underlines the text."),
    (79, "Rotation", "Single", "0.0", "Angle of the text in degrees, counter-clockwise."),
    (80, "PrintText", "String", "\"\"", "The text Paragraph draws."),
    (81, "FieldWidth", "Single", "5.0", "Width in inches of the paragraph's column."),
    (82, "Indent", "Single", "0.5", "Indent in inches of the paragraph's first line."),
    (83, "LineSpacing", "Single", "0.16", "Distance in inches from one line of the paragraph to the next."),
    (84, "Justify", "Integer", "0", "0 left, 1 centred, 2 right, 3 both edges, 4 on the decimal point."),
    (85, "SelectFont", ACTION, "", "True selects the font SizeFont, NameFont, WeightFont, Italic, Underline, Rotation (rvSelectFont)."),
    (86, "Paragraph", ACTION, "", "True draws PrintText at XPos, YPos in the selected font (rvDrawText); GetXTextPos and GetYTextPos then say where the text ended."),
    (87, "GetXTextPos", "Single", "0.0", "Read-only: the x, in inches, where the last Paragraph ended."),
    (88, "GetYTextPos", "Single", "0.0", "Read-only: the y, in inches, where the last Paragraph ended."),
    (89, "MultiLine", "Boolean", "True", "True lets Paragraph break its text into lines to fit FieldWidth; False draws one line."),
    (90, "DrawBitmap", ACTION, "", "True draws the bitmap file Filename at XPos, YPos (rvDrawBitmap), stretched to ObjWidth x ObjHeight when StretchBitmap is True."),
    (91, "StretchBitmap", "Boolean", "False", "True stretches bitmaps to ObjWidth x ObjHeight."),
    (92, "Filename", "String", "\"\"", "The bitmap DrawBitmap draws, and the metafile SavePage writes."),
    (93, "XPrintOffset", "Single", "0.0", "Shifts printed pages right by this many inches, to correct a printer's placement (tessera calibrate prints a page to measure it)."),
    (94, "YPrintOffset", "Single", "0.0", "Shifts printed pages down by this many inches."),
    (95, "hMetaDC", "Integer", "0", "Read-only: the drawing context of the page CreatePage made."),
    (96, "SavePage", ACTION, "", "True writes the current page as a Windows metafile named Filename (rvSavePage)."),
    (97, "PrintDialog", "Boolean", "True", "True asks for the printer and pages before printing."),
    (98, "Landscape", "Boolean", "False", "True turns the next page sideways."),
    (99, "HideButton", "Boolean", "False", "True hides the control's button, leaving the page view."),
    (100, "LineWeightR", "Single", "0.0", "Line width in inches, converted to dots at the page's resolution."),
    (101, "PrintEventOnly", "Boolean", "False", "True makes the viewer's Print button raise PrintEvent instead of printing."),
    (102, "DisplayPageNum", "Integer", "0", "Shows this page of the document inside the control; 0 shows the button."),
    (103, "DrawNow", ACTION, "", "True redraws the page view while DisplayPageNum shows a page."),
    (104, "DeskColor", "Colour", "workspace", "Colour around the page in the Document Viewer."),
    (105, "PictureScale", "Single", "0.0", "Zoom of the page view in percent; 0 fits the page to the control."),
]

PANE = [
    (12, "Bevel", "Integer", "1", "Width of the bevel in pixels."),
    (13, "ClickMode", "Boolean", "True", "True makes the pane look pressed while the mouse button is down on it."),
    (14, "Outline", "Boolean", "False", "True draws a dark line round the pane."),
    (15, "ButtonDown", "Boolean", "False", "Kept by the control: whether it is pressed."),
    (16, "PaneText", "String", "\"\"", "The text inside the pane."),
    (17, "AlignPaneText", "Integer", "0", "Where the pane's text sits: 0 left, 1 centred, 2 right."),
    (18, "AlignCaption", "Integer", "0", "Where the caption sits beside the pane."),
    (19, "Margin", "Integer", "2", "Space in pixels between the edge, the caption and the pane."),
    (20, "PaneWidthPercent", "Integer", "75", "How much of the control's width the pane takes, in percent."),
    (21, "FontName", "String", "\"Arial\"", "Typeface of the caption."),
    (22, "FontSize", "Single", "12.0", "Size in points of the caption."),
    (23, "FontBold", "Boolean", "False", "Bold caption."),
    (24, "FontItalic", "Boolean", "False", "Italic caption."),
    (25, "FontUnderline", "Boolean", "False", "Underlined caption."),
    (26, "FontNameNS", "String", "\"Arial\"", "Typeface of the pane's text."),
    (27, "FontSizeNS", "Single", "12.0", "Size in points of the pane's text."),
    (28, "FontBoldNS", "Boolean", "False", "Bold pane text."),
    (29, "FontItalicNS", "Boolean", "False", "Italic pane text."),
    (30, "FontUnderlineNS", "Boolean", "False", "Underlined pane text."),
    (31, "RecessStyle", "Integer", "1", "How the pane sits in the control: raised or recessed."),
    (32, "FillColor", "Colour", "light grey", "Colour of the pane's face."),
]


def page(title, control, rows, intro):
    out = [
        "<!DOCTYPE html>",
        "<html><head><meta charset=\"utf-8\"><title>%s</title>" % html.escape(title),
        "<link rel=\"stylesheet\" href=\"../help.css\"></head><body>",
        "<p class=\"nav\"><a href=\"contents.html\">Contents</a> | <a href=\"index.html\">Index</a></p>",
        "<h1>%s</h1>" % html.escape(title),
        "<p>%s</p>" % intro,
    ]
    for index, name, kind, default, what in rows:
        out.append("<h2 id=\"%s\">%s</h2>" % (name, name))
        shown = "an action: setting it does something and keeps no value" if kind == ACTION else \
            "%s, %s by default" % (kind, html.escape(default))
        out.append("<p class=\"kind\">Property %d of %s; %s.</p>" % (index, control, shown))
        out.append("<p>%s</p>" % html.escape(what))
    out.append("</body></html>")
    return "\n".join(out) + "\n"


def contexts(rows):
    lines = ["# context page: the help context of a property is its index"]
    lines += ["%d properties.html#%s" % (row[0], row[1]) for row in rows]
    return "\n".join(lines) + "\n"


def write(book, control, rows, intro):
    folder = HERE / book
    folder.mkdir(exist_ok=True)
    (folder / "properties.html").write_text(page(control + " properties", control, rows, intro))
    (folder / "contexts.txt").write_text(contexts(rows))


if __name__ == "__main__":
    write("zenta", "ZENTA", ZENTA,
          "Set a property to draw, fill or print; read the Get properties for results. Positions and sizes are "
          "in inches from the top-left corner of the page. An <em>action</em> runs when it is set (to True, "
          "unless it says any value).")
    write("pane", "pane", PANE,
          "The pane draws a flat or bevelled pane with a caption; every property repaints it.")
