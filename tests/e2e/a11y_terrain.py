# A small crafted terrain for the screen-reader runs, and what the window
# must say about it, worked out here from the window's rules as the user
# reads them (the map's pixels, its three by three cells, the figures of a
# block of pixels), without the program's code.
#
# The grid holds nine blocks whose edges fall between the map pixels of the
# whole view's cells, each of one altitude, with a peak in one of its parts
# and, in two of them, sea.
import array
import math

COLUMNS, ROWS = 1360, 1760
NO_DATA = 0xFFFF
MAP_DOTS = (345, 441)  # the map box's pixels at 96 dots per inch

# Block edges in grid cells: between pixel 114 (column 449) and 115 (453),
# and so on, so that each cell of the whole view sees one block.
COLUMN_EDGES = (0, 451, 904, COLUMNS)
ROW_EDGES = (0, 584, 1171, ROWS)

# Per block, by keypad digit: its altitude, the part of it (a digit again)
# where a peak 900 m higher stands, and the columns of its west part that
# are sea (0 for none).
BLOCKS = {
    7: (300, 3, 0), 8: (1200, 9, 0), 9: (2100, 1, 0),
    4: (600, 5, 0), 5: (1500, 7, 0), 6: (2400, 2, 0),
    1: (150, 6, 150), 2: (900, 4, 0), 3: (1800, 8, 60),
}
PEAK = 900
PEAK_SIZE = (40, 40)  # columns, rows


def cell_of_digit(digit):
    """(column, row) of a keypad digit's cell: 7 8 9 north, 1 2 3 south."""
    return (digit - 1) % 3, 2 - (digit - 1) // 3


def digit_of_cell(column, row):
    return (2 - row) * 3 + column + 1


def _peak_box(digit):
    column, row = cell_of_digit(digit)
    x0, x1 = COLUMN_EDGES[column], COLUMN_EDGES[column + 1]
    y0, y1 = ROW_EDGES[row], ROW_EDGES[row + 1]
    part_column, part_row = cell_of_digit(BLOCKS[digit][1])
    cx = x0 + (x1 - x0) * (2 * part_column + 1) // 6
    cy = y0 + (y1 - y0) * (2 * part_row + 1) // 6
    return cx - PEAK_SIZE[0] // 2, cy - PEAK_SIZE[1] // 2, cx + PEAK_SIZE[0] // 2, cy + PEAK_SIZE[1] // 2


def cell_value(row, column):
    """The stored cell, NO_DATA for the sea."""
    c = next(i for i in range(3) if column < COLUMN_EDGES[i + 1])
    r = next(i for i in range(3) if row < ROW_EDGES[i + 1])
    digit = digit_of_cell(c, r)
    base, _, sea = BLOCKS[digit]
    if column < COLUMN_EDGES[c] + sea:
        return NO_DATA
    x0, y0, x1, y1 = _peak_box(digit)
    if x0 <= column < x1 and y0 <= row < y1:
        return base + PEAK
    return base


def write_grid(path):
    row_values = {}
    with open(path, "wb") as f:
        for r in range(ROWS):
            band = next(i for i in range(3) if r < ROW_EDGES[i + 1])
            peaks = tuple(y0 <= r < y1 for (x0, y0, x1, y1) in
                          (_peak_box(digit_of_cell(c, band)) for c in range(3)))
            key = (band, peaks)
            if key not in row_values:
                row_values[key] = array.array("H", (cell_value(r, c) for c in range(COLUMNS))).tobytes()
            f.write(row_values[key])


def altitude(row, column):
    """As the engine answers: truncated indices, -1 outside the grid and for the sea."""
    r, c = int(row), int(column)
    index = r * COLUMNS + c
    if index < 0 or index >= COLUMNS * ROWS:
        return -1
    v = cell_value(index // COLUMNS, index % COLUMNS)
    return -1 if v == NO_DATA else v


# --- The window's rounding: nearest whole number, halves to even; a
# quotient of two rounded numbers truncated toward zero.
def round_long(v):
    return int(round(v))


def int_div(a, b):
    a, b = round_long(a), round_long(b)
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


WHOLE = (0.0, 0.0, float(COLUMNS), float(ROWS))


def view_column(view, p):
    return int_div(p * (view[2] - view[0]), MAP_DOTS[0]) + round_long(view[0])


def view_row(view, q):
    return int_div(q * (view[3] - view[1]), MAP_DOTS[1]) + round_long(view[1])


def cell_edges(dots):
    return [round_long(k * dots / 3) for k in range(4)]


def drag_view(view, p1, q1, p2, q2):
    """The view after a press on map pixel (p1, q1) and a release on (p2, q2)."""
    w, h = view[2] - view[0], view[3] - view[1]
    return (p1 * w / MAP_DOTS[0] + view[0], q1 * h / MAP_DOTS[1] + view[1],
            p2 * w / MAP_DOTS[0] + view[0], q2 * h / MAP_DOTS[1] + view[1])


def zoom_view(view, digit):
    column, row = cell_of_digit(digit)
    across, down = cell_edges(MAP_DOTS[0]), cell_edges(MAP_DOTS[1])
    return drag_view(view, across[column], down[row], across[column + 1], down[row + 1])


class Figures:
    """Highest and lowest altitude of a block of map pixels, where the
    highest lies (its first pixel, columns from the west, each from the north
    down), and the share of pixels without an altitude."""

    def __init__(self, view, columns, rows):
        self.pixels = self.sea = 0
        self.highest = self.lowest = None
        self.highest_at = None
        for p in columns:
            column = view_column(view, p)
            for q in rows:
                a = altitude(view_row(view, q), column)
                self.pixels += 1
                if a == -1:
                    self.sea += 1
                    continue
                if self.highest is None or a > self.highest:
                    self.highest, self.highest_at = a, (p, q)
                if self.lowest is None or a < self.lowest:
                    self.lowest = a
        self.columns, self.rows = columns, rows

    def highest_part(self):
        """The digit of the third of the block, across and down, that holds the highest pixel."""
        def third(values, value):
            n = len(values)
            edges = [values[0] + round_long(k * n / 3) for k in range(4)]
            return next(i for i in range(3) if value < edges[i + 1])
        p, q = self.highest_at
        return digit_of_cell(third(self.columns, p), third(self.rows, q))

    def sea_percent(self):
        return round_long(100 * self.sea / self.pixels) if self.pixels else 0


def cell_figures(view, digit):
    column, row = cell_of_digit(digit)
    across, down = cell_edges(MAP_DOTS[0]), cell_edges(MAP_DOTS[1])
    return Figures(view, range(across[column], across[column + 1]), range(down[row], down[row + 1]))


def region_figures(view):
    return Figures(view, range(MAP_DOTS[0]), range(MAP_DOTS[1]))


def decimals_for(span):
    size = abs(span)
    if not size > 0:
        return 0
    return min(max(2 - math.floor(math.log10(size)), 0), 6)


# --- A route over the terrain, placed on Earth by a header: 0.01° a cell,
# column c at longitude 130 + 0.01 c, row r at latitude 47.6 − 0.01 r.
PLACED = (130.0, 47.6, 0.01)  # west, north, cell size in degrees
# Along the middle of row 700 from the centre of column 300 to that of 760:
# through block 4 (600 m) into block 5 (1,500 m) and over its peak. The
# samples fall 4/3 of a column apart, never on a cell's edge.
ROUTE = ((133.005, 40.595), (137.605, 40.595))  # (lon, lat)
EARTH_RADIUS_KM = 6371.0088


def write_header(path):
    west, north, size = PLACED
    with open(path, "w") as f:
        f.write("ENVI\nsamples = %d\nlines = %d\nbands = 1\nheader offset = 0\n"
                "file type = ENVI Standard\ndata type = 12\ninterleave = bsq\nbyte order = 0\n"
                "map info = {Geographic Lat/Lon, 1, 1, %r, %r, %r, %r, WGS-84, units=Degrees}\n"
                "data ignore value = 65535\n" % (COLUMNS, ROWS, west, north, size, size))


def write_route(path):
    points = "".join('<trkpt lat="%r" lon="%r"/>' % (lat, lon) for lon, lat in ROUTE)
    with open(path, "w") as f:
        f.write('<?xml version="1.0"?>\n<gpx version="1.1" creator="orolune tests">'
                "<trk><name>ridge</name><trkseg>%s</trkseg></trk></gpx>\n" % points)


def ground_km(a, b):
    d = math.pi / 180
    h = (math.sin((b[1] - a[1]) * d / 2) ** 2 +
         math.cos(a[1] * d) * math.cos(b[1] * d) * math.sin((b[0] - a[0]) * d / 2) ** 2)
    return 2 * EARTH_RADIUS_KM * math.asin(math.sqrt(h))


def route_figures():
    """The route's length in km, and its first highest and lowest samples as
    (altitude, km along): a sample per map pixel and one more, spread evenly
    along its length, each reading the cell it falls in."""
    west, north, size = PLACED
    (lon0, lat0), (lon1, lat1) = ROUTE
    length = ground_km(ROUTE[0], ROUTE[1])
    last = MAP_DOTS[0]
    samples = []
    for i in range(last + 1):
        lon, lat = lon0 + (lon1 - lon0) * i / last, lat0 + (lat1 - lat0) * i / last
        samples.append((altitude(math.floor((north - lat) / size), math.floor((lon - west) / size)),
                        length * i / last))
    assert all(a >= 0 for a, _ in samples), "the route crosses no sea"
    highest = max(samples, key=lambda s: s[0])  # max and min keep the first of equals
    lowest = min(samples, key=lambda s: s[0])
    return length, highest, lowest
