/* Control ids of the rich-text control's own dialogs, for hosts and scripts that work them. */
#ifndef KAL_DLG_H
#define KAL_DLG_H

/* "FontParam": Font Selection */
#define IDC_FONT_FACE 779
#define IDC_FONT_SIZE 780

/* "ZoomParam": Zoom Parameter */
#define IDC_ZOOM_PERCENT 917

/* "PrintAbortParam": the page being printed */
#define IDC_PRINTABORT_PAGE 903

/* "ParaBoxParam": Paragraph Box Parameters (three-state check boxes) */
#define IDC_PARABOX_SHADING 874
#define IDC_PARABOX_TOP 875
#define IDC_PARABOX_BOTTOM 876
#define IDC_PARABOX_LEFT 877
#define IDC_PARABOX_RIGHT 878
#define IDC_PARABOX_DOUBLE 879
#define IDC_PARABOX_THICK 880

/* "ParaSpaceParam": Paragraph Spacing Parameters (points) */
#define IDC_PARASPACE_BEFORE 900
#define IDC_PARASPACE_AFTER 901
#define IDC_PARASPACE_LINES 902
#define IDC_PARASPACE_EXACTLY 943

/* "SetTabParam": Set a Tab Position; "ClearTabParam": Clear a Tab Position (list 781) */
#define IDC_TAB_POSITIONS 781
#define IDC_TAB_LABEL 944
#define IDC_TAB_LEFT 918
#define IDC_TAB_RIGHT 919
#define IDC_TAB_CENTER 920
#define IDC_TAB_DECIMAL 921
#define IDC_TAB_DOTS 922
#define IDC_TAB_HYPHENS 923
#define IDC_TAB_UNDERLINE 924
#define IDC_TAB_NONE 926

/* "TableParam": New Table Parameters */
#define IDC_TABLE_ROWS 885
#define IDC_TABLE_COLS 886

/* Table ranges: the range buttons of the table dialogs ("DeleteCellsParam" and the cell
   formatting dialogs), and the same codes passed to and between the table calls */
#define IDC_RANGE_COLUMNS 887
#define IDC_RANGE_ROWS 888
#define IDC_RANGE_SELECTED 889
#define IDC_RANGE_ALL_ROWS 891
#define IDC_RANGE_ALL_CELLS 942
/* "EditStyleParam": Edit Stylesheet; "SelectStyleParam": Select a Style (list 781) */
#define IDC_STYLE_LIST 781
#define IDC_STYLE_CHAR 911
#define IDC_STYLE_PARA 912
#define IDC_STYLE_CREATE 913
#define IDC_STYLE_NAME 914
#define IDC_STYLE_NAME_LABEL 915
#define IDC_STYLE_LIST_LABEL 916

/* "CellBorderParam": Set Cell Border (widths in twips) */
#define IDC_CELLBORDER_TOP 875
#define IDC_CELLBORDER_BOTTOM 876
#define IDC_CELLBORDER_LEFT 877
#define IDC_CELLBORDER_RIGHT 878

/* "CellShadingParam": Cell Shading Parameters */
#define IDC_CELLSHADING_PERCENT 895

/* "RowHeightParam": Row Height Parameters */
#define IDC_ROWHEIGHT_AUTO 945
#define IDC_ROWHEIGHT_MINIMUM 946
#define IDC_ROWHEIGHT_EXACT 943
#define IDC_ROWHEIGHT_LABEL 947
#define IDC_ROWHEIGHT_TWIPS 929

/* "RowPositionParam": Table Row Position Parameters */
#define IDC_ROWPOS_LEFT 892
#define IDC_ROWPOS_CENTERED 893
#define IDC_ROWPOS_RIGHT 894

/* "CellWidthFlagParam": Cell Width Type */
#define IDC_CELLWIDTH_BEST_FIT 949
#define IDC_CELLWIDTH_CURRENT 950
#define IDC_CELLWIDTH_PERCENT 951

#endif
