# What the window says, in English or in the Japanese of the project's
# translation file, put together from the figures that a11y_terrain works
# out. Numbers are grouped by thousands, 1,240, in both.
import json
import subprocess
import xml.etree.ElementTree as ElementTree

CONTEXT = "SpokenWords"
DIRECTIONS = {7: "north-west", 8: "north", 9: "north-east", 4: "west", 5: "centre",
              6: "east", 1: "south-west", 2: "south", 3: "south-east"}
SYLLABLES = ["do", "re", "mi", "fa", "sol", "la", "ti", "do", "re"]


class Words:
    def __init__(self, translation_file=None):
        """English, or the translations of translation_file (a Qt .ts file)."""
        self.table = {}
        self.translated = translation_file is not None
        self.missing = set()
        if translation_file:
            for context in ElementTree.parse(translation_file).getroot().iter("context"):
                name = context.findtext("name")
                for message in context.iter("message"):
                    t = message.find("translation")
                    if t is not None and t.text and t.get("type") not in ("unfinished", "obsolete"):
                        self.table[(name, message.findtext("source"))] = t.text

    def tr(self, text, context=CONTEXT):
        if not self.translated:
            return text
        if (context, text) not in self.table:
            self.missing.add("%s: %s" % (context, text))
            return text
        return self.table[(context, text)]

    @staticmethod
    def arg(template, *values):
        # Qt's QString::arg with several values: %1, %2, ... in one pass.
        out, i = "", 0
        while i < len(template):
            if template[i] == "%" and i + 1 < len(template) and template[i + 1].isdigit():
                out += values[int(template[i + 1]) - 1]
                i += 2
            else:
                out += template[i]
                i += 1
        return out

    def number(self, value, decimals=0):
        text = "%.*f" % (decimals, value)
        whole, _, fraction = text.partition(".")
        sign = "-" if whole.startswith("-") else ""
        whole = "{:,}".format(int(whole.lstrip("-")))
        return sign + whole + ("." + fraction if fraction else "")

    def metres(self, value):
        return self.arg(self.tr("%1 m"), self.number(value))

    def direction(self, digit):
        return self.tr(DIRECTIONS[digit])

    def cell_place(self, digit):
        return self.arg(self.tr("%1 %2"), self.direction(digit), str(digit))

    def figures(self, f):
        if f.highest is None:
            return self.tr("all sea")
        return self.arg(self.tr("highest %1 in the %2, lowest %3, %4% sea"),
                        self.metres(f.highest), self.direction(f.highest_part()),
                        self.metres(f.lowest), self.number(f.sea_percent()))

    def cell_name(self, digit, f):
        return self.arg(self.tr("%1: %2"), self.cell_place(digit), self.figures(f))

    def grid_cells(self, view, decimals_for):
        dx, dy = decimals_for(view[2] - view[0]), decimals_for(view[3] - view[1])
        return self.arg(self.tr("columns %1 to %2, rows %3 to %4"),
                        self.number(view[0], dx), self.number(view[2], dx),
                        self.number(view[1], dy), self.number(view[3], dy))

    def region(self, where, f, melody):
        names = " ".join(n["name"] for n in melody)
        return self.arg(self.tr("Region %1: %2; melody %3"), where, self.figures(f), names)

    def route(self, file, figures, melody):
        length, highest, lowest = figures

        def km(value):
            return self.arg(self.tr("%1 km"), self.number(value, 1))

        def place(point):
            return self.arg(self.tr("%1 at %2"), self.metres(point[0]), km(point[1]))

        title = self.arg(self.tr("%1, %2"), self.arg(self.tr("Route %1"), file), km(length))
        names = " ".join(n["name"] for n in melody)
        return self.arg(self.tr("%1: %2; melody %3"), title,
                        self.arg(self.tr("highest %1, lowest %2"), place(highest), place(lowest)),
                        names)

    def staff_note(self, index, note):
        number = self.arg(self.tr("%1/%2"), str(index + 1), "16")
        heard = self.arg(self.tr("%1 (%2)"), self.tr(SYLLABLES[note["degree"]]), note["name"])
        return self.arg(self.tr("%1 %2 %3"), number, heard, self.metres(note["altitude"]))

    def control(self, english):
        return self.tr(english)


def melody_of(program_dir, grid, view):
    """The sixteen notes of a view, from the melody core's command."""
    out = subprocess.run([program_dir + "/orolune-melody", "--grid", grid, "--view",
                          ",".join("%.17g" % v for v in view), "--json"],
                         capture_output=True, text=True, check=True).stdout
    return json.loads(out)["notes"]


def route_melody_of(program_dir, grid, route):
    """The sixteen notes of a route file, from the melody core's command."""
    out = subprocess.run([program_dir + "/orolune-melody", "--grid", grid, "--route", route,
                          "--json"], capture_output=True, text=True, check=True).stdout
    return json.loads(out)["notes"]
