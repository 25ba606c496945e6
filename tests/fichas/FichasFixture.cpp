/*
 * Turns a prepared sheet into text that can be compared, once through the text export and once by
 * reading its PDF back, and finds or frees the preview windows a test opened. Texto and Pdf write
 * to a temporary directory that goes with its object, and pass the result through SemMomento, so
 * that the print date and hour do not make two runs differ.
 */
#include "FichasFixture.h"

#include "uRlSaida.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

// A file that cannot be opened reads as empty text, so a missing golden file fails the comparison.
QString Le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString SemMomento(QString t)
{
    t.replace(QRegularExpression(QStringLiteral("Data: \\d\\d/\\d\\d/\\d{4}")), QStringLiteral("Data: DD/MM/AAAA"));
    t.replace(QRegularExpression(QStringLiteral("Hora: \\d\\d:\\d\\d:\\d\\d")), QStringLiteral("Hora: HH:MM:SS"));
    return t;
}

QStringList Palavras(const QString &t)
{
    QStringList r;
    for (const QString &l : t.split(QRegularExpression(QStringLiteral("[\n\f]")))) {
        const QString s = l.simplified();
        if (!s.isEmpty())
            r << s;
    }
    return r;
}

QList<TfrmDlgPreviewRls *> Previews()
{
    QList<TfrmDlgPreviewRls *> r;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = dynamic_cast<TfrmDlgPreviewRls *>(w); p && p->isVisible())
            r << p;
    return r;
}

void Libera()
{
    // Three rounds, since an event handled in one may post another deletion for the next.
    for (int k = 0; k < 3; ++k) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

QString Texto(const TfrmRlPadrao &form)
{
    QTemporaryDir dir;
    QString erro;
    const QString txt = dir.filePath(QStringLiteral("f.txt"));
    if (!rl::GravaTexto(form.Paginas, txt, erro))
        return erro;
    return SemMomento(Le(txt));
}

QString Pdf(const TfrmRlPadrao &form)
{
    QTemporaryDir dir;
    QString erro;
    const QString pdf = dir.filePath(QStringLiteral("f.pdf"));
    if (!rl::GravaPdf(form.Paginas, pdf, erro))
        return erro;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return SemMomento(QString::fromUtf8(p.readAllStandardOutput()));
}

