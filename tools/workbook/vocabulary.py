# SPDX-License-Identifier: GPL-3.0-or-later
"""The words a calculation sheet is declared with.

A sheet reads top to bottom: the answers, the inputs (yellow, the only cells
left unlocked), then how the answers are got, then its checks. Rows are
named; formulas name them in braces: {name} is this sheet's value cell,
{Sheet!name} another sheet's, and {check} (or {check:group}) the outcome of
the checks: 0 when all pass, else the number of the first that fails; its
message is then shown in the status row, and every guarded cell shows
NOT_COMPUTED instead of its number.
"""

# The lookup sheets, filled from the density formula, and the reference sheet.
STRENGTH = "Крепость"
METER = "Таблица спиртомера"
COEFFICIENTS = "Коэф"
BOILING = "Таблица кипения"
REFERENCE = "Справка"
MASS_PERCENT = f"[$'{STRENGTH}'.$B$2:.$B$1002]"
METER_TABLE = f"[$'{METER}'.$B$2:.$AP$102]"
MATERIALS = f"[$'{REFERENCE}'.$A$6:.$A$17]"
HEADS_RULES = f"[$'{REFERENCE}'.$A$21:.$A$22]"

# The strongest wash yeast makes, % vol: distiller's yeast stops at about
# 18–20 % vol, so a stronger wash read from gravities is a misreading, and a
# stronger target one that will not ferment.
WASH_LIMIT = 20

OK = "в порядке"
# What a result shows while a check fails: the message itself is in the
# sheet's status row, the one place wide enough for it.
NOT_COMPUTED = "не посчитано: см. выше"
NO_HEARTS = "на «тело» ничего не остаётся: уменьшите доли голов и хвостов"
TRUE_VALUES = "Объёмы и крепости — истинные, при 20 °C."
YELLOW = "Жёлтые ячейки — исходные данные (лист защищён без пароля, открыты только они)."


def constant(key):
    """A constant of the reference sheet, by its key."""
    return "{%s!%s}" % (REFERENCE, key)


def number_text(x):
    return repr(float(x)) if not float(x).is_integer() else str(int(x))


# ---------------------------------------------------------------------------
# Formulas the sheets share


def mass_fraction(q):
    """Ethanol mass fraction of q % vol: linear interpolation in the 0.1 % steps
    of the strength table (error below 0.0001 % mass)."""
    i = f"MIN(INT({q}*10+0.000001);999)"
    lower = f"INDEX({MASS_PERCENT};{i}+1)"
    upper = f"INDEX({MASS_PERCENT};{i}+2)"
    return f"({lower}+({upper}-{lower})*({q}*10-{i}))/100"


def density_20(p):
    """OIML R 22 density at 20 °C, kg/m³: only the A terms are left."""
    a = f"[$'{COEFFICIENTS}'.$A$2:.$A$12]"
    return f"([$'{COEFFICIENTS}'.$A$1]+SUMPRODUCT({a};({p})^(ROW({a})-1)))"


def density(p, t):
    """OIML R 22 density at t °C, kg/m³."""
    a = f"[$'{COEFFICIENTS}'.$A$2:.$A$12]"
    b = f"[$'{COEFFICIENTS}'.$B$1:.$B$6]"
    c = f"[$'{COEFFICIENTS}'.$D$1:.$N$5]"
    k = f"(COLUMN([$'{COEFFICIENTS}'.$D$1:.$N$1])-3)"
    i = f"ROW([$'{COEFFICIENTS}'.$D$1:.$D$5])"
    return (f"([$'{COEFFICIENTS}'.$A$1]+SUMPRODUCT({a};({p})^(ROW({a})-1))"
            f"+SUMPRODUCT({b};(({t})-20)^ROW({b}))"
            f"+SUMPRODUCT({c};(({p})^{k})*((({t})-20)^{i})))")


def gravity(brix):
    """°Brix to specific gravity."""
    return f"(1+{brix}/({constant('brix_1')}-{brix}/{constant('brix_2')}*{constant('brix_3')}))"


# ---------------------------------------------------------------------------
# Rows


def status(key, label, group="main", answer=None, message=None):
    """«в порядке», or the first failed check's message (or, with `answer`,
    `message` when that answer gives no number)."""
    return dict(kind="status", key=key, label=label, group=group, answer=answer, message=message)


def answer(key, label, formula, unit, note="", places=2, group="main", warning=None):
    """A result, shown only when every check of its group passes; with a
    `warning`, its note gives way to the warning's text while the warning's
    condition holds."""
    out = dict(kind="result", key=key, label=label, formula=formula, unit=unit, note=note,
               places=places, group=group, guard=True)
    if warning:
        out["warning"] = warning
    return out


def warning(condition, text, longest):
    """What an answer's note says instead while `condition` holds: `text` is
    a formula giving text, `longest` the longest text it gives (for the
    row's height)."""
    return dict(condition=condition, text=text, longest=longest)


# A step of how the answers are got: guarded as an answer is.
step = answer


def helper(key, label, formula, unit, note="", places=0):
    """A result that cannot fail whatever the inputs, so the checks may use it."""
    return dict(kind="result", key=key, label=label, formula=formula, unit=unit, note=note,
                places=places, group=None, guard=False)


def entry(key, label, value, unit, note="", validation=None):
    """An input: yellow, unlocked, `value` by default (None: empty)."""
    return dict(kind="input", key=key, label=label, value=value, unit=unit, note=note,
                validation=validation)


# ---------------------------------------------------------------------------
# Checks: each a list of (condition, message), tried in order.


def check(condition, message):
    return [(condition, message)]


def shown(x):
    """A number as the messages write it: decimal comma, thousands apart."""
    whole, _, fraction = number_text(x).partition(".")
    sign, digits = ("−", whole[1:]) if whole.startswith("-") else ("", whole)
    groups = []
    while len(digits) > 3 and len(digits) > 4 - (len(groups) > 0):
        digits, tail = digits[:-3], digits[-3:]
        groups.insert(0, tail)
    return sign + " ".join([digits] + groups) + ("," + fraction if fraction else "")


class Checks(list):
    """An input's checks, with the range they hold it to (`ranges`: key ->
    its bounds), which the web form shows and its tests aim inside and out."""

    def __init__(self, checks, ranges):
        super().__init__(checks)
        self.ranges = ranges


def number(key, what, rule, low=None, high=None, low_open=False, high_open=False, blank=False):
    """Input `key` is a number within [low, high] (open ends as told), not
    typed as a percentage («96%» is 0.96, whatever the unit); `rule` says
    the range in words for the message."""
    x = "{%s}" % key
    checks = []
    if blank:
        checks.append((f"AND(NOT(ISBLANK({x}));NOT(ISNUMBER({x})))",
                       f"{what}: введите число или оставьте пусто"))
    else:
        checks.append((f"NOT(ISNUMBER({x}))", f"{what}: введите число"))
    checks.append((f'LEFT(CELL("format";{x});1)="P"', f"{what}: число без знака %"))
    bounds = []
    if low is not None:
        bounds.append(f"{x}<={number_text(low)}" if low_open else f"{x}<{number_text(low)}")
    if high is not None:
        bounds.append(f"{x}>={number_text(high)}" if high_open else f"{x}>{number_text(high)}")
    if bounds:
        condition = bounds[0] if len(bounds) == 1 else f"OR({';'.join(bounds)})"
        if blank:
            condition = f"AND(ISNUMBER({x});{condition})"
        checks.append((condition, f"{what}: {rule}"))
    return Checks(checks, {key: dict(low=low, high=high, low_open=low_open, high_open=high_open,
                                     blank=blank, rule=rule)})


def between(key, what, low, high, unit="", **options):
    """A number from `low` to `high`, both included."""
    rule = f"от {shown(low)} до {shown(high)}" + (f" {unit}" if unit else "")
    return number(key, what, rule, low=low, high=high, **options)


def too_strong_wash(what, advice="проверьте показания"):
    """The message for a wash stronger than WASH_LIMIT: `what` names the
    strength, `advice` what to correct."""
    return f"{what} больше {shown(WASH_LIMIT)} % об.: столько дрожжи не дают — {advice}"


def wash_strength(key, what, advice):
    """Input `key` is a wash's strength, % vol: above 0, and at most
    WASH_LIMIT, a stronger one refused as more than yeast makes; `advice`
    says what to correct."""
    checks = amount(key, what, 100, "% об.")
    return Checks(checks + check(f"{{{key}}}>{constant('wash_limit')}",
                                 too_strong_wash(what, advice)),
                  {key: dict(checks.ranges[key], high=WASH_LIMIT)})


def amount(key, what, high, unit, zero=False, **options):
    """A quantity: above 0 (from 0 when `zero`) and at most `high`, so that
    no sum or product of the sheet overflows."""
    rule = (f"от 0 до {shown(high)} {unit}" if zero
            else f"больше 0 и до {shown(high)} {unit}")
    return number(key, what, rule, low=0, high=high, low_open=not zero, **options)


def up_to_100(key, what, unit="%", zero=False, **options):
    """A percentage or a strength: above 0 (from 0 when `zero`), up to 100."""
    return amount(key, what, 100, unit, zero=zero, **options)


# ---------------------------------------------------------------------------
# Sheets


class Sheet:
    """A calculation sheet: its title, notes, sections of rows (a heading and
    its rows) and its checks, one chain a group: `checks` is a list of
    check lists for the group "main", or a dict of them by group."""

    GROUP_TITLES = {"main": "Проверки", "hydrometer": "Проверки (ареометр)",
                    "refractometer": "Проверки (рефрактометр)",
                    "liquid": "Проверки (по крепости)", "pot": "Проверки (температура в кубе)",
                    "head": "Проверки (температура пара)"}

    def __init__(self, name, title, notes, sections, checks):
        self.name, self.title, self.notes = name, title, notes
        self.rows = []
        for heading, rows in sections:
            if self.rows:
                self.rows.append(dict(kind="blank"))
            self.rows.append(dict(kind="heading", text=heading))
            self.rows.extend(rows)
        groups = checks if isinstance(checks, dict) else {"main": checks}
        self.checks = {group: [c for part in parts for c in part]
                       for group, parts in groups.items()}
        self.ranges = {key: bounds for parts in groups.values() for part in parts
                       for key, bounds in getattr(part, "ranges", {}).items()}


def calculation(name, title, notes, answers, inputs, workings, checks):
    """The usual sheet: «Ответ», «Исходные данные», «Как считается»."""
    return Sheet(name, title, notes, [("Ответ", answers), ("Исходные данные", inputs),
                                      ("Как считается", workings)], checks)
