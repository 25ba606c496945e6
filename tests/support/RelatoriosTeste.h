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

#include <algorithm>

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

// The pages that break badly: a line under a heading on a page that does
// not show that heading (a continued group without its captions), a page
// that goes on under a heading without marking it as continued, and a
// heading that ends a page while its first line starts the next.
inline QStringList QuebrasErradas(const rl::TPaginasRl &paginas)
{
    QStringList r;
    const int total = paginas.Quantidade();
    for (int k = 0; k < total; ++k) {
        const QList<rl::TMarcaBanda> marcas = paginas.Marcas(k);
        const rl::TPagina pagina = paginas.Pagina(k);
        for (const rl::TMarcaBanda &m : marcas) {
            if (m.papel != rl::TMarcaBanda::Repetido)
                continue;
            const bool marcada = std::any_of(pagina.itens.begin(), pagina.itens.end(), [&m](const rl::TItemPagina &i) {
                return i.tipo == rl::TItemPagina::Texto && i.texto.contains(QStringLiteral("(continuação)"))
                       && i.area.top() >= m.topo - 0.5 && i.area.top() <= m.base + 0.5;
            });
            if (!marcada)
                r << QStringLiteral("page %1: the heading repeated at %2 pt is not marked as continued")
                         .arg(k + 1)
                         .arg(m.topo, 0, 'f', 1);
            break;
        }
        QList<int> vistos;
        for (const rl::TMarcaBanda &m : marcas) {
            if (m.papel != rl::TMarcaBanda::Linha) {
                vistos << m.numero;
                continue;
            }
            for (int c : m.cabecalhos)
                if (!vistos.contains(c)) {
                    r << QStringLiteral("page %1: a line at %2 pt goes on under a heading the page does not show")
                             .arg(k + 1)
                             .arg(m.topo, 0, 'f', 1);
                    break;
                }
        }
        if (marcas.isEmpty() || marcas.last().papel != rl::TMarcaBanda::Cabecalho || k + 1 >= total)
            continue;
        for (const rl::TMarcaBanda &m : paginas.Marcas(k + 1))
            if (m.papel == rl::TMarcaBanda::Linha) {
                if (m.cabecalhos.contains(marcas.last().numero))
                    r << QStringLiteral("page %1: the heading at %2 pt ends the page, its first line is on the next")
                             .arg(k + 1)
                             .arg(marcas.last().topo, 0, 'f', 1);
                break;
            }
    }
    return r;
}

// The least room between a text and a rule beside it or the next text on
// its line; and between a name that fills its column (wrapped or shortened
// to its box) and the next column.
constexpr qreal kFolgaTexto = 1.5;
constexpr qreal kFolgaColuna = 4;

// The texts drawn closer than that to a vertical rule (a line or a frame's
// side) or to the next text on their line.
inline QStringList TextosSemFolga(const rl::TPaginasRl &paginas)
{
    struct Tinta {
        qreal esquerda, direita, topo, base;
        QString texto;
        bool cheia; // a left-aligned text that reaches its box's right
    };
    struct Regua {
        qreal x, topo, base;
    };
    QStringList r;
    const int total = paginas.Quantidade();
    for (int k = 0; k < total; ++k) {
        QList<Tinta> textos;
        QList<Regua> reguas;
        for (const rl::TItemPagina &i : paginas.Pagina(k).itens) {
            const QRectF a = i.area.normalized();
            if (i.tipo == rl::TItemPagina::Texto && !i.texto.trimmed().isEmpty()) {
                const qreal w = rl::LarguraTexto(i.fonte, i.tamanho, i.negrito, i.texto);
                qreal e = a.left();
                if (i.alinhamento & 0x0002)
                    e = a.right() - w;
                else if (i.alinhamento & 0x0004)
                    e = a.left() + (a.width() - w) / 2;
                const bool esquerda = (i.alinhamento & (0x0002 | 0x0004)) == 0;
                textos.append(Tinta{e, e + w, a.top(), a.bottom(), i.texto, esquerda && e + w > a.right() - kFolgaColuna});
            } else if (i.tipo == rl::TItemPagina::Linha && a.width() < 0.01) {
                reguas.append(Regua{a.left(), a.top(), a.bottom()});
            } else if (i.tipo == rl::TItemPagina::Retangulo) {
                reguas.append(Regua{a.left(), a.top(), a.bottom()});
                reguas.append(Regua{a.right(), a.top(), a.bottom()});
            }
        }
        auto cruza = [](qreal t1, qreal b1, qreal t2, qreal b2) {
            return std::min(b1, b2) - std::max(t1, t2) > std::min(b1 - t1, b2 - t2) / 2;
        };
        for (const Tinta &t : textos) {
            for (const Regua &g : reguas)
                if (cruza(t.topo, t.base, g.topo, g.base) && g.x > t.esquerda - kFolgaTexto + 0.01
                    && g.x < t.direita + kFolgaTexto - 0.01) {
                    r << QStringLiteral("page %1: \"%2\" touches the rule at %3 pt").arg(k + 1).arg(t.texto).arg(g.x, 0, 'f', 1);
                    break;
                }
            const qreal folga = t.cheia ? kFolgaColuna : kFolgaTexto;
            for (const Tinta &u : textos)
                if (&u != &t && u.esquerda >= t.esquerda && cruza(t.topo, t.base, u.topo, u.base)
                    && u.esquerda < t.direita + folga - 0.01) {
                    r << QStringLiteral("page %1: \"%2\" runs into \"%3\"").arg(k + 1).arg(t.texto, u.texto);
                    break;
                }
        }
    }
    return r;
}

// Every report the tests render passes through here.
inline void ConfereTextosCabem(const rl::TPaginasRl &paginas)
{
    const QStringList cortados = TextosCortados(paginas);
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(QLatin1Char('\n')).toStdString();
    const QStringList quebras = QuebrasErradas(paginas);
    EXPECT_TRUE(quebras.isEmpty()) << quebras.join(QLatin1Char('\n')).toStdString();
    const QStringList juntos = TextosSemFolga(paginas);
    EXPECT_TRUE(juntos.isEmpty()) << juntos.join(QLatin1Char('\n')).toStdString();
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
