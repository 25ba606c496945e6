// What the report tests share: the texts of a report's pages as the text
// export and a PDF read back give them (the printing moment masked), their
// words line by line, the kept files they are compared with, the check that
// every text drawn fits its box, and the previews a report leaves open.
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

#include <gtest/gtest.h>

namespace testsupport {

// The texts of the pages wider than their boxes in the face they draw
// with: each would be cut where it is drawn. A text the report cuts at a
// length, shortens with an ellipsis or wraps onto further lines reaches
// the pages already fitted, so any text here was cut silently.
inline QStringList TextosCortados(const rl::TPaginasRl &paginas)
{
    QStringList r;
    const int total = paginas.Quantidade();
    for (int k = 0; k < total; ++k)
        for (const rl::TItemPagina &i : paginas.Pagina(k).itens) {
            if (i.tipo != rl::TItemPagina::Texto && i.tipo != rl::TItemPagina::TotalPaginas)
                continue;
            const QString t = i.tipo == rl::TItemPagina::TotalPaginas ? i.texto + QString::number(total) : i.texto;
            const qreal largura = rl::LarguraTexto(i.fonte, i.tamanho, i.negrito, t);
            if (largura > i.area.width() + 0.01)
                r << QStringLiteral("page %1: \"%2\" is %3 pt wide in a box of %4 pt")
                         .arg(k + 1)
                         .arg(t)
                         .arg(largura, 0, 'f', 1)
                         .arg(i.area.width(), 0, 'f', 1);
        }
    return r;
}

// Every report the tests render passes through here.
inline void ConfereTextosCabem(const rl::TPaginasRl &paginas)
{
    const QStringList cortados = TextosCortados(paginas);
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(QLatin1Char('\n')).toStdString();
}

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
    ConfereTextosCabem(paginas);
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
    ConfereTextosCabem(paginas);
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
