// What the report tests share: the texts of a report's pages as the text
// export and a PDF read back give them (the printing moment masked), their
// words line by line, the kept files they are compared with, and the
// previews a report leaves open.
#pragma once

#include "uDlgPreviewRls.h"
#include "uRlSaida.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

inline QString Le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A kept file of tests/fixtures/<pasta>/.
inline QString Fixture(const QString &pasta, const QString &nome)
{
    return Le(QStringLiteral(ZARVO_FIXTURES_DIR "/") + pasta + QLatin1Char('/') + nome);
}

// The printing date and time change from run to run.
inline QString SemMomento(QString t)
{
    t.replace(QRegularExpression(QStringLiteral("Data: \\d\\d/\\d\\d/\\d{4}")), QStringLiteral("Data: DD/MM/AAAA"));
    t.replace(QRegularExpression(QStringLiteral("Hora: \\d\\d:\\d\\d:\\d\\d")), QStringLiteral("Hora: HH:MM:SS"));
    return t;
}

// Every line's words joined by one blank, empty lines left out: what a PDF
// read back and the text export have in common.
inline QStringList Palavras(const QString &t)
{
    QStringList r;
    for (const QString &l : t.split(QRegularExpression(QStringLiteral("[\n\f]")))) {
        const QString s = l.simplified();
        if (!s.isEmpty())
            r << s;
    }
    return r;
}

// The pages as the text export writes them; the error text when it fails.
inline QString TextoDasPaginas(const rl::TPaginasRl &paginas)
{
    QTemporaryDir dir;
    QString erro;
    const QString txt = dir.filePath(QStringLiteral("paginas.txt"));
    if (!rl::GravaTexto(paginas, txt, erro))
        return erro;
    return SemMomento(Le(txt));
}

// The pages written to PDF and read back by pdftotext, in their layout.
inline QString PdfDasPaginas(const rl::TPaginasRl &paginas)
{
    QTemporaryDir dir;
    QString erro;
    const QString pdf = dir.filePath(QStringLiteral("paginas.pdf"));
    if (!rl::GravaPdf(paginas, pdf, erro))
        return erro;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return SemMomento(QString::fromUtf8(p.readAllStandardOutput()));
}

inline QList<TfrmDlgPreviewRls *> Previews()
{
    QList<TfrmDlgPreviewRls *> r;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = dynamic_cast<TfrmDlgPreviewRls *>(w); p && p->isVisible())
            r << p;
    return r;
}

// Runs the deletions that closed windows posted.
inline void Libera()
{
    for (int k = 0; k < 3; ++k) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The previews a test left open, closed and freed.
inline void FechaPreviews()
{
    for (TfrmDlgPreviewRls *p : Previews())
        p->close();
    Libera();
}

} // namespace testsupport
