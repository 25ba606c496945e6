// The listing form that the listings of the main menu share: a report on
// the base form whose bands, groups, counters and totals are given by a
// description (one per report), over a report cursor of the query module
// read row by row (style A) or over a master cursor whose rows open a
// detail cursor (style B).
#pragma once

#include "uRlPadrao.h"
#include "uTipos.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace db {
class Query;
}

class TfrmRlListagem;

// A row as the bands read it: its columns by lower-case name.
using TLinhaRl = QHash<QString, QString>;
using TTextoRl = std::function<QString(TfrmRlListagem &)>;

// A label of a band: its place, and its text (a fixed caption or a value
// worked out from the rows and counters).
struct TRotuloRl {
    qreal x = 0, y = 0, w = 100;
    TTextoRl texto;
    bool negrito = false;
    int alinha = 0; // 0 left, 1 centre, 2 right
};

struct TFaixaRl {
    qreal altura = 13;
    QList<TRotuloRl> rotulos;
    bool novaPagina = false;
    // False suppresses the band this time (after the labels were worked out).
    std::function<bool(TfrmRlListagem &)> imprime;
    // After the band printed: counters, the keys it stored.
    std::function<void(TfrmRlListagem &)> apos;
};

// A group of the report's rows: its heading prints when the key changes,
// its footer after the group's last row.
struct TNivelRl {
    std::function<QString(TfrmRlListagem &)> chave;
    TFaixaRl cabecalho;
    std::optional<TFaixaRl> rodape;
};

struct TDefListagem {
    QString nome;   // the form's object name
    QString titulo;
    QString info;   // the information line, by the report's rule
    // Resets the counters and keys (the form has already cleared its own).
    std::function<void(TfrmRlListagem &)> inicia;
    // Opens the report's cursor with the options; true when it has rows.
    std::function<bool(TfrmRlListagem &)> abre;
    // Reads the next row into L; false at the end of the rows.
    std::function<bool(TfrmRlListagem &)> le;
    std::optional<TFaixaRl> colunas; // captions under the page header, every page
    QList<TNivelRl> niveis;
    TFaixaRl linha; // one per row (the master row in style B)
    // Style B: the detail opened for each master row, read into D.
    std::function<bool(TfrmRlListagem &)> abreDetalhe;
    std::function<bool(TfrmRlListagem &)> leDetalhe;
    std::optional<TFaixaRl> cabecalhoDetalhe, linhaDetalhe, rodapeDetalhe;
    std::optional<TFaixaRl> resumo;
    // The master and detail cursors (qryConsultaRel1, qryConsultaRel2)
    // are closed when the form goes.
    bool estiloB = false;
    // The first row is read at opening, so that the bands of the first
    // page (the column captions) already see it.
    bool primeiraNaAbertura = false;
};

class TfrmRlListagem : public TfrmRlPadrao {
public:
    explicit TfrmRlListagem(TDefListagem def, QWidget *parent = nullptr);
    ~TfrmRlListagem() override;

    // The current row, the current detail row, counters and last keys.
    TLinhaRl L, D;
    std::array<qint64, 10> C{};
    std::array<QString, 4> K;
    QString l(const char *coluna) const { return L.value(QString::fromLatin1(coluna)); }
    QString d(const char *coluna) const { return D.value(QString::fromLatin1(coluna)); }

protected:
    void QuickRep1BeforePrint(bool &PrintReport) override;

private:
    rl::TBandaRl *Monta(rl::TBandaRl::Tipo tipo, const QString &nome, const TFaixaRl &faixa);
    // Runs a step that reads the database; a failure ends the rows and
    // makes the report say that it could not be read.
    bool Protege(const std::function<bool()> &passo);
    void Solta();

    TDefListagem m_def;
    rl::TFonteFuncaoRl m_fonte, m_fonteDetalhe;
    bool m_retida = false;
    bool m_temDetalhe = false;
    bool m_primeiraLida = false;
};

// --- Helpers of the descriptions ---

// The columns of the query's current row into a row; false without one
// (the query is then closed). Moves on to the next row.
bool LeLinhaQuery(db::Query &q, TLinhaRl &linha);
// The fields of a report row under the names given, in field order
// (codigo, nome, info1, ...).
TLinhaRl LinhaInfo(const TInfoRl &info, std::initializer_list<const char *> nomes);
// A label with a fixed text, and one with a worked-out text.
TRotuloRl Rotulo(qreal x, qreal y, qreal w, const QString &texto, bool negrito = false, int alinha = 0);
TRotuloRl Valor(qreal x, qreal y, qreal w, TTextoRl texto, bool negrito = false, int alinha = 0);
// One line of captions (bold), at the x of each and spread evenly when
// no widths are given.
struct TLegendaRl {
    const char *texto;
    qreal x, w;
    int alinha = 0;
};
QList<TRotuloRl> Legendas(qreal y, std::initializer_list<TLegendaRl> legendas);
// A band of one line of captions.
TFaixaRl FaixaLegendas(std::initializer_list<TLegendaRl> legendas);
// A band of one bold text.
TFaixaRl FaixaTexto(TTextoRl texto, qreal altura = 16);
// "TOTAL: " + n, suppressed at 0.
TFaixaRl FaixaTotalSePositivo(const QString &prefixo, std::function<qint64(TfrmRlListagem &)> n);
// The municipality's name; empty when not found.
QString NomeMunicipio(const QString &codMun);
// The information line "by filter": establishment, municipality, then the
// report's third filter.
QString InfoPorFiltro(const QString &unidade, const QString &municipio, const QString &terceiro,
                      const QString &rotuloTerceiro, const QString &info);

// Creates the form of a description (its options already in it) and
// prints or previews it.
void ImprimeListagem(TDefListagem def, bool Visualiza, bool PermiteImprimir);
