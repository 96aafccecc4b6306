// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of seeded random actions on the real window: typing, pasting
// any text, focus moves, clicks on the buttons, dialogs closed as they
// appear. After each action the window must be alive; after each click no
// field may have changed, a failed click must leave every label as it was,
// and a successful one must write exactly what the exact models of the
// readers, the formulas and the writer give for the fields' texts. A failure prints its seed and
// the shortest action list found that still fails.
//
// Other seeds: KVARNEL_MONKEY_SEEDS=7,8,9 KVARNEL_MONKEY_ACTIONS=5000 gui_tests

#include "WindowFixture.h"
#include "numbers/DecimalSeparator.h"
#include "reference/CalculatorReference.h"
#include "reference/NumberReference.h"

#include <QApplication>
#include <QClipboard>
#include <QRandomGenerator>
#include <QTest>

#include <optional>
#include <sstream>

using namespace kvarnel;

namespace {

struct Action {
    enum Kind { Type, Paste, Tab, Backtab, Click, Backspace, ArrowLeft, Delete } kind;
    int target = 0; // a field (0-9) or a button (0-4)
    QString text;
};

std::string Describe(const Action &action)
{
    static const char *const kinds[]
        = { "type", "paste", "tab", "backtab", "click", "backspace", "left", "delete" };
    std::ostringstream out;
    out << kinds[action.kind] << ' ' << action.target;
    if (!action.text.isEmpty() || action.kind == Action::Paste)
        out << " \"" << action.text.toStdString() << '"';
    return out.str();
}

QString RandomText(QRandomGenerator &random)
{
    static const char *const interesting[] = {
        "0",
        "00",
        "10",
        "40",
        "96",
        "2,5",
        "0,7",
        ",",
        "1,2,3",
        "40,5",
        "-0",
        " 40",
        "40 ",
        "$FF",
        "0x1F",
        "1E308",
        "1E1000",
        "1E5000",
        "2147483647",
        "2147483648",
        "-2147483648",
        "1E-400",
        "",
        " ",
        "пять",
        "1e3",
        "-1",
        "0,00001",
        "99999999999999999999",
    };
    if (random.bounded(3) == 0)
        return QString::fromUtf8(interesting[random.bounded(int(std::size(interesting)))]);
    static const QString alphabet = QString::fromUtf8("0123456789,,,.-+ eE$xX ёж\u00a0\t");
    QString text;
    const int length = random.bounded(8);
    for (int i = 0; i < length; ++i)
        text += alphabet.at(random.bounded(alphabet.size()));
    return text;
}

std::vector<Action> RandomActions(quint32 seed, int count)
{
    QRandomGenerator random(seed);
    std::vector<Action> actions;
    for (int i = 0; i < count; ++i) {
        Action action { static_cast<Action::Kind>(random.bounded(8)), 0, {} };
        switch (action.kind) {
        case Action::Type:
        case Action::Paste:
            action.target = random.bounded(10);
            action.text = RandomText(random);
            break;
        case Action::Click:
            action.target = random.bounded(5);
            break;
        default:
            action.target = random.bounded(10);
            break;
        }
        actions.push_back(action);
    }
    return actions;
}

// What the calculators must give for the fields' texts, for one button:
// the captions of its labels, nothing for the missing-data message, or a
// failure. Worked out by the exact models of the readers, the formulas and
// the writer (tests/reference/), not by the functions the window calls.
struct Expected {
    bool fails = false;
    bool missing = false;
    std::vector<QString> captions;
};

Expected Missing()
{
    Expected expected;
    expected.missing = true;
    return expected;
}

Expected Fails()
{
    Expected expected;
    expected.fails = true;
    return expected;
}

// The volumes' reading with the comma, or nothing where it fails.
std::optional<double> Volume(const std::u16string &text)
{
    const reference::ReadOutcome read = reference::ReadDecimal(text, u',');
    if (read.kind != reference::ReadOutcome::Value)
        return std::nullopt;
    return read.value;
}

QString Caption(double value, const char16_t *unit)
{
    return QString::fromStdU16String(reference::FormatResult(value, u',') + unit);
}

Expected HeadsCut(const std::u16string &volume, const std::u16string &strength)
{
    if (volume.empty() || strength.empty())
        return Missing();
    const std::optional<double> litres = Volume(volume);
    const std::optional<std::int32_t> degrees = reference::ReadWhole(strength);
    if (!litres || !degrees)
        return Fails();
    const reference::Outcome alcohol = reference::AbsoluteAlcohol(*litres, *degrees);
    if (alcohol.fault != reference::Fault::None)
        return Fails();
    const reference::Outcome heads = reference::HeadsFromAbsoluteAlcohol(alcohol.value);
    if (heads.fault != reference::Fault::None)
        return Fails();
    return { false, false, { Caption(alcohol.value, u"  лит."), Caption(heads.value, u"  мл.") } };
}

Expected RawSpiritHeads(const std::u16string &sugar)
{
    if (sugar.empty())
        return Missing();
    const std::optional<double> kilograms = Volume(sugar);
    if (!kilograms)
        return Fails();
    const reference::Outcome heads = reference::RawSpiritHeads(*kilograms);
    if (heads.fault != reference::Fault::None)
        return Fails();
    return { false, false, { Caption(heads.value, u"  мл.") } };
}

Expected Dilution(
    const std::u16string &volume, const std::u16string &strength, const std::u16string &required)
{
    // The required strength is missing when it is "0", not when it is empty.
    if (volume.empty() || strength.empty() || required == u"0")
        return Missing();
    const std::optional<double> litres = Volume(volume);
    const std::optional<std::int32_t> degrees = reference::ReadWhole(strength);
    const std::optional<std::int32_t> requiredDegrees = reference::ReadWhole(required);
    if (!litres || !degrees || !requiredDegrees)
        return Fails();
    const reference::DilutionOutcome result
        = reference::Dilution(*litres, *degrees, *requiredDegrees);
    if (result.fault != reference::Fault::None)
        return Fails();
    return { false, false,
        { Caption(result.waterToAdd, u" литров"), Caption(result.newVolume, u" литров") } };
}

Expected BlendStrength(const std::u16string &firstVolume, const std::u16string &firstStrength,
    const std::u16string &secondVolume, const std::u16string &secondStrength)
{
    if (firstVolume.empty() || firstStrength.empty() || secondVolume.empty()
        || secondStrength.empty())
        return Missing();
    const std::optional<double> v1 = Volume(firstVolume);
    const std::optional<std::int32_t> s1 = reference::ReadWhole(firstStrength);
    const std::optional<double> v2 = Volume(secondVolume);
    const std::optional<std::int32_t> s2 = reference::ReadWhole(secondStrength);
    if (!v1 || !s1 || !v2 || !s2)
        return Fails();
    const reference::Outcome strength = reference::BlendStrength(*v1, *s1, *v2, *s2);
    if (strength.fault != reference::Fault::None)
        return Fails();
    return { false, false, { Caption(strength.value, u"  гадусов") } };
}

class Monkey {
public:
    Monkey()
        : form(std::make_unique<TForm1>())
    {
        form->show();
        QApplication::setActiveWindow(form.get());
        alive = QTest::qWaitForWindowActive(form.get());
    }

    // The first broken rule, or nothing.
    std::optional<std::string> run(const std::vector<Action> &actions)
    {
        if (!alive)
            return std::string("the window did not become active");
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (auto broken = act(actions[i]))
                return "after action " + std::to_string(i) + ": " + *broken;
            if (!form->isVisible())
                return "the window is gone after action " + std::to_string(i);
        }
        return std::nullopt;
    }

private:
    TEdit *field(int i) const
    {
        TEdit *const fields[] = { form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit5,
            form->Edit6, form->Edit7, form->Edit8, form->Edit9, form->Edit10 };
        return fields[i];
    }

    QStringList fieldTexts() const
    {
        QStringList texts;
        for (int i = 0; i < 10; ++i)
            texts << field(i)->text();
        return texts;
    }

    QStringList labels() const
    {
        return { form->Label3->text(), form->Label4->text(), form->Label7->text(),
            form->Label13->text(), form->Label14->text(), form->Label30->text() };
    }

    std::u16string text(int i) const { return field(i)->text().toStdU16String(); }

    Expected expectedFor(int button) const
    {
        switch (button) {
        case 0:
            return HeadsCut(text(0), text(1));
        case 1:
            return RawSpiritHeads(text(2));
        case 2:
            return Dilution(text(3), text(4), text(5));
        case 3:
            return BlendStrength(text(6), text(7), text(8), text(9));
        default:
            return {};
        }
    }

    // The labels a button writes, as indices into labels().
    static std::vector<int> labelsOf(int button)
    {
        switch (button) {
        case 0:
            return { 0, 1 };
        case 1:
            return { 2 };
        case 2:
            return { 3, 4 };
        case 3:
            return { 5 };
        default:
            return {};
        }
    }

    std::optional<std::string> act(const Action &action)
    {
        const QStringList labelsBefore = labels();
        switch (action.kind) {
        case Action::Type:
            field(action.target)->setFocus(Qt::TabFocusReason);
            for (QChar c : action.text) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(field(action.target), &press);
            }
            break;
        case Action::Paste:
            QApplication::clipboard()->setText(action.text);
            field(action.target)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(field(action.target), Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Action::Tab:
        case Action::Backtab:
            if (QWidget *focus = QApplication::focusWidget())
                QTest::keyClick(focus, Qt::Key_Tab,
                    action.kind == Action::Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        case Action::Backspace:
        case Action::ArrowLeft:
        case Action::Delete: {
            const Qt::Key key = action.kind == Action::Backspace ? Qt::Key_Backspace
                : action.kind == Action::ArrowLeft               ? Qt::Key_Left
                                                                 : Qt::Key_Delete;
            QTest::keyClick(field(action.target), key);
            break;
        }
        case Action::Click:
            return click(action.target, labelsBefore);
        }
        // Editing a field changes no label.
        if (labels() != labelsBefore)
            return std::string("an edit changed a label");
        return std::nullopt;
    }

    std::optional<std::string> click(int button, const QStringList &labelsBefore)
    {
        QAbstractButton *const buttons[]
            = { form->Button1, form->Button3, form->Button4, form->Button5, form->BitBtn1 };
        const QStringList fieldsBefore = fieldTexts();
        const Expected expected = expectedFor(button);
        const std::size_t dialogsBefore = dialogs.seen().size();
        QTest::mouseClick(buttons[button], Qt::LeftButton);
        const std::size_t shown = dialogs.seen().size() - dialogsBefore;

        if (fieldTexts() != fieldsBefore)
            return std::string("a click changed a field");
        if (button == 4) { // the table button: no spreadsheet application here
            if (shown != 1 || labels() != labelsBefore)
                return std::string("the table button did more than say it cannot start");
            return std::nullopt;
        }
        if (expected.fails || expected.missing) {
            if (shown != 1)
                return "a failed click showed " + std::to_string(shown) + " dialogs";
            if (labels() != labelsBefore)
                return std::string("a failed click changed a label");
            if (expected.missing
                && dialogs.seen().back().objectName != QStringLiteral("MissingDataMessage"))
                return std::string("a missing field showed the wrong box");
            return std::nullopt;
        }
        if (shown != 0)
            return "a successful click showed a dialog: "
                + dialogs.seen().back().text.toStdString();
        QStringList wanted = labelsBefore;
        const std::vector<int> written = labelsOf(button);
        for (std::size_t k = 0; k < written.size(); ++k)
            wanted[written[k]] = expected.captions[k];
        if (labels() != wanted)
            return "the labels show " + labels().join(u'|').toStdString() + ", not "
                + wanted.join(u'|').toStdString();
        return std::nullopt;
    }

    SeparatorGuard comma { u',' }; // before the window, which reads it
    std::unique_ptr<TForm1> form;
    DialogWatcher dialogs;
    bool alive = false;
};

std::optional<std::string> RunFresh(const std::vector<Action> &actions)
{
    Monkey monkey;
    return monkey.run(actions);
}

// Drops actions while the run still fails: whole halves first, then single ones.
std::vector<Action> Shorten(std::vector<Action> actions)
{
    for (std::size_t chunk = actions.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start + chunk <= actions.size();) {
            std::vector<Action> shorter = actions;
            shorter.erase(shorter.begin() + static_cast<long>(start),
                shorter.begin() + static_cast<long>(start + chunk));
            if (RunFresh(shorter))
                actions = std::move(shorter);
            else
                start += chunk;
        }
    }
    return actions;
}

std::vector<quint32> Seeds()
{
    std::vector<quint32> seeds = { 2015, 40, 96 };
    const QByteArray configured = qgetenv("KVARNEL_MONKEY_SEEDS");
    if (!configured.isEmpty()) {
        seeds.clear();
        for (const QByteArray &seed : configured.split(','))
            seeds.push_back(seed.trimmed().toUInt());
    }
    return seeds;
}

TEST(Monkey, NoInputBreaksTheWindow)
{
    const int count = qEnvironmentVariableIsSet("KVARNEL_MONKEY_ACTIONS")
        ? qEnvironmentVariableIntValue("KVARNEL_MONKEY_ACTIONS")
        : 1500;
    for (quint32 seed : Seeds()) {
        const std::vector<Action> actions = RandomActions(seed, count);
        const std::optional<std::string> broken = RunFresh(actions);
        if (!broken)
            continue;
        const std::vector<Action> shortest = Shorten(actions);
        std::string steps;
        for (const Action &action : shortest)
            steps += "\n  " + Describe(action);
        ADD_FAILURE() << "seed " << seed << ": " << *broken << "\nshortest failing actions ("
                      << shortest.size() << "):" << steps << "\n  -> "
                      << RunFresh(shortest).value_or("passes");
    }
}

} // namespace
