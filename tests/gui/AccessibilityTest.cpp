#include "WindowFixture.h"

#include <QAccessible>

namespace {

// What a screen reader reads for a control: its name and its description.
QString Read(QWidget *widget, QAccessible::Text what = QAccessible::Name)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(what) : QStringLiteral("<no accessible interface>");
}

struct Named {
    const char *control;
    const char16_t *name;
};

const Named kNames[] = {
    { "Edit1", u"Объём, литр" },
    { "Edit2", u"Градус, °С" },
    { "Edit3", u"Сахар, кг." },
    { "Edit4", u"Объём, литр" },
    { "Edit5", u"Градус, °С" },
    { "Edit6", u"Треб.градус, °С" },
    { "Edit7", u"Жидкасть первая: Объём, литр" },
    { "Edit8", u"Жидкасть первая: Градус, °С" },
    { "Edit9", u"Жидкость вторая: Объём, литр" },
    { "Edit10", u"Жидкость вторая: Градус, °С" },
    { "Label3", u"Абс. спирт" },
    { "Label4", u"Головы с АС" },
    { "Label7", u"Головы с СС" },
    { "Label13", u"Надо добавить" },
    { "Label14", u"Новый объем" },
    { "Label30", u"Градус в смеси" },
    { "Button1", u"Расcчитать с АС" },
    { "Button3", u"Расcчитать с СС" },
    { "Button4", u"Расcчитать ВОДУ" },
    { "Button5", u"Расcчитать" },
    { "Button2", u"ВЫХОД" },
    { "BitBtn1", u"Таблица выхода,цена потребления." },
};

using Accessibility = WindowTest;

TEST_F(Accessibility, NamesEveryFieldResultAndButton)
{
    for (const Named &named : kNames) {
        auto *widget = form->findChild<QWidget *>(QString::fromLatin1(named.control));
        ASSERT_NE(widget, nullptr) << named.control;
        EXPECT_EQ(Read(widget), QString::fromStdU16String(named.name)) << named.control;
    }
}

TEST_F(Accessibility, EveryTabStopHasAName)
{
    for (QWidget *widget : form->findChildren<QWidget *>()) {
        if (widget->focusPolicy() & Qt::TabFocus)
            EXPECT_FALSE(Read(widget).isEmpty()) << widget->objectName().toStdString();
    }
}

TEST_F(Accessibility, AResultIsReadOutWithItsCaption)
{
    EXPECT_EQ(Read(form->Label3, QAccessible::Description), QStringLiteral("0"));
    type(form->Edit1, QStringLiteral("10"));
    type(form->Edit2, QStringLiteral("40"));
    click(form->Button1);
    ASSERT_NE(form->Label3->text(), QStringLiteral("0"));
    EXPECT_EQ(Read(form->Label3, QAccessible::Description), form->Label3->text());
    EXPECT_EQ(Read(form->Label4, QAccessible::Description), form->Label4->text());
    // The name stays what the label shows, whatever the result.
    EXPECT_EQ(Read(form->Label3), QStringLiteral("Абс. спирт"));
}

TEST_F(Accessibility, NamingChangesNoVisibleText)
{
    EXPECT_EQ(form->Label3->text(), QStringLiteral("0"));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("0"));
    EXPECT_TRUE(form->Edit1->toolTip().isEmpty());
    EXPECT_TRUE(form->Label3->toolTip().isEmpty());
}

} // namespace
