// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/AccessibleNames.h"

#include "app/qt/TForm1.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace kvarnel {

namespace {

// The window is a frame to a screen reader, named by its caption; the
// picture is an image. Plain widgets would be read as mere fillers.
QAccessibleInterface *WindowAndPicture(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("kvarnel::TForm1"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("kvarnel::TImage"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    return nullptr;
}

// The degree mark is drawn as a "С" with a small "о" above it; read out,
// it is the degree sign before the "С".
QString DegreeUnit(const QLabel &letter)
{
    return QStringLiteral("°") + letter.text();
}

void NameField(
    TEdit *field, const QLabel &label, const QString &unit, const QLabel *liquid = nullptr)
{
    QString name = label.text() + QStringLiteral(", ") + unit;
    // The blend panel holds two liquids with the same labels: the liquid's
    // heading tells them apart.
    if (liquid)
        name = liquid->text() + u' ' + name;
    field->setAccessibleName(name);
}

} // namespace

void NameControlsForScreenReaders(TForm1 &form)
{
    NameField(form.Edit1, *form.Label1, form.Label16->text());
    NameField(form.Edit2, *form.Label2, DegreeUnit(*form.Label17));
    NameField(form.Edit3, *form.Label5, form.Label6->text());
    NameField(form.Edit4, *form.Label8, form.Label15->text());
    NameField(form.Edit5, *form.Label9, DegreeUnit(*form.Label19));
    NameField(form.Edit6, *form.Label10, DegreeUnit(*form.Label21));
    NameField(form.Edit7, *form.Label24, form.Label34->text(), form.Label23);
    NameField(form.Edit8, *form.Label25, DegreeUnit(*form.Label36), form.Label23);
    NameField(form.Edit9, *form.Label27, form.Label35->text(), form.Label26);
    NameField(form.Edit10, *form.Label28, DegreeUnit(*form.Label37), form.Label26);

    form.Label3->labelAsResultOf(*form.Label31);
    form.Label4->labelAsResultOf(*form.Label32);
    form.Label7->labelAsResultOf(*form.Label33);
    form.Label13->labelAsResultOf(*form.Label11);
    form.Label14->labelAsResultOf(*form.Label12);
    form.Label30->labelAsResultOf(*form.Label29);

    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&WindowAndPicture);
        return true;
    }();
    static_cast<void>(factoryInstalled);
    form.Image1->setAccessibleName(
        QString::fromUtf8("Натюрморт: бутыль самогона, рюмка, хлеб, сало и лук"));

    for (QAbstractButton *button : form.findChildren<QAbstractButton *>())
        button->setAccessibleName(button->text());
}

} // namespace kvarnel
