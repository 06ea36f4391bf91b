"""Prints a workbook as openpyxl reads it, as JSON, for the oplix-tool results tests.

For each sheet: every cell of its used range row by row ({"v": value, "t": openpyxl's data
type, "f": number format, "fill": a solid fill's colour or null}, times of day as "HH:MM:SS"), the frozen cell, the filter's range,
the widths set on columns, and its charts (kind, title, and each series' category and value
ranges with the values found there).
"""
import datetime
import json
import sys

import openpyxl
from openpyxl.utils import range_boundaries


def cell_json(cell):
    value = cell.value
    if isinstance(value, (datetime.datetime, datetime.date, datetime.time)):
        value = value.isoformat()
    fill = cell.fill.fgColor.rgb if cell.fill.fill_type == "solid" else None
    return {"v": value, "t": cell.data_type, "f": cell.number_format, "fill": fill}


def title_text(title):
    if title is None or title.tx is None or title.tx.rich is None:
        return None
    return "".join(run.t for paragraph in title.tx.rich.p for run in (paragraph.r or []))


def range_values(book, reference):
    if reference is None:
        return None
    sheet_name, cells = reference.rsplit("!", 1)
    sheet = book[sheet_name.strip("'").replace("''", "'")]
    min_col, min_row, max_col, max_row = range_boundaries(cells.replace("$", ""))
    return [sheet.cell(row, column).value
            for row in range(min_row, max_row + 1)
            for column in range(min_col, max_col + 1)]


def reference_of(data):
    if data is None:
        return None
    for kind in ("numRef", "strRef"):
        ref = getattr(data, kind, None)
        if ref is not None:
            return ref.f
    return None


def chart_json(book, chart):
    series = []
    for one in chart.series:
        categories = reference_of(one.cat)
        values = reference_of(one.val)
        series.append({"categories": categories, "values": values,
                       "categoryValues": range_values(book, categories),
                       "valueValues": range_values(book, values)})
    return {"kind": chart.tagname, "direction": getattr(chart, "barDir", None),
            "title": title_text(chart.title), "series": series}


def sheet_json(book, sheet):
    rows = [[cell_json(cell) for cell in row] for row in sheet.iter_rows()]
    widths = {letter: dimension.width
              for letter, dimension in sheet.column_dimensions.items()
              if dimension.customWidth}
    # A width set on a span of columns is kept on its first column only.
    for letter, dimension in list(sheet.column_dimensions.items()):
        if dimension.customWidth and dimension.min and dimension.max:
            for column in range(dimension.min, dimension.max + 1):
                widths[openpyxl.utils.get_column_letter(column)] = dimension.width
    return {"freeze": sheet.freeze_panes, "filter": sheet.auto_filter.ref, "widths": widths,
            "rows": rows, "charts": [chart_json(book, chart) for chart in sheet._charts]}


def main():
    book = openpyxl.load_workbook(sys.argv[1])
    print(json.dumps({"sheets": book.sheetnames,
                      **{sheet.title: sheet_json(book, sheet) for sheet in book.worksheets}},
                     ensure_ascii=False))


if __name__ == "__main__":
    main()
