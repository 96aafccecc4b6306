#include "YieldTableLauncher.h"

#include "MessageDialogs.h"

#include <QMessageBox>

void InitializeYieldTableLauncher()
{
}

void FinalizeYieldTableLauncher()
{
}

void YieldTableLauncher()
{
    QMessageBox box(QMessageBox::NoIcon, kvarnel::ApplicationTitle(),
        QString::fromUtf8("Не удается запустить MS Excel!"), QMessageBox::Ok);
    kvarnel::RunModal(box);
}
