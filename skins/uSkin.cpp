#include "uSkin.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>

// The resource lives in a static library: it must be registered by hand.
static void RegistraRecursos()
{
    Q_INIT_RESOURCE(skins);
}

QString TextoSkin()
{
    RegistraRecursos();
    QFile f(QStringLiteral(":/skins/zarvo.qss"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

bool AplicaSkin(QApplication &aplicacao)
{
    const QString texto = TextoSkin();
    if (texto.isEmpty())
        return false;
    aplicacao.setStyleSheet(texto);
    return true;
}

QPixmap ImagemSkin(const QString &nome)
{
    RegistraRecursos();
    return QPixmap(QStringLiteral(":/skins/") + nome);
}
