// The banded report engine: a report is bands laid over a cursor (title,
// page header with its child bands, column header, group headers and
// footers, detail, sub-details with their own master, summary, page
// footer), each band a set of labels and fields; preparing the report
// writes its pages into a page store, which the preview, the printer and
// the save formats draw from.
#pragma once

#include "uRlPaginas.h"

#include <QDateTime>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class Query;
}

namespace rl {

class TBandaRl;
class TRelatorioRl;

// A label or a field of a band. Its text is, in this order of precedence:
// the system value it shows (page number, page count, date, time) after
// `texto`; the counter or sum `agregado` after `texto`; the cursor column
// `coluna` of the current row; or `texto` itself.
struct TCampoRl {
    enum Sistema { Nenhum, NumeroPagina, TotalPaginas, Data, Hora };
    QString nome;
    QRectF area; // within the band, points
    QString texto;
    QString coluna;
    QString agregado;
    Sistema sistema = Nenhum;
    // The reports' face, metric-compatible with the one their widths were
    // laid out for.
    QString fonte = QStringLiteral("Liberation Sans");
    qreal tamanho = 8;
    bool negrito = false;
    quint16 alinhamento = 0x0001 | 0x0080;
    bool visivel = true;
    bool moldura = false;
    // A text wider than its box is never cut silently. In a band that can
    // grow (a detail or sub-detail line) it goes on in further lines and
    // the band grows with it; elsewhere it ends in an ellipsis.
    enum Ajuste { Automatico, Reticencias, Quebra };
    Ajuste ajuste = Automatico;
    // Where the report prints a text cut at a length, that length in
    // characters (0: the whole text).
    int corte = 0;
};

class TBandaRl {
public:
    enum Tipo {
        Titulo,            // once, at the top of the first page
        CabecalhoPagina,   // every page
        Filha,             // under the page header, every page
        CabecalhoColunas,  // under the page header and its children, every page
        CabecalhoGrupo,
        Detalhe,
        RodapeGrupo,
        CabecalhoSubDetalhe,
        SubDetalhe,
        RodapeSubDetalhe,
        Resumo,            // once, after the last row
        RodapePagina,      // at the foot of every page
    };
    TBandaRl(Tipo tipo, const QString &nome, qreal altura) : tipo(tipo), nome(nome), altura(altura) {}

    Tipo tipo;
    QString nome;
    qreal altura;
    // A band that must start on a page of its own (a group heading).
    bool novaPagina = false;
    // The band's background across the page's width, 0xRRGGBB; kSemFundo
    // for none.
    static constexpr quint32 kSemFundo = 0xFFFFFFFFu;
    quint32 fundo = kSemFundo;

    // Adds a label (or returns the one of that name).
    TCampoRl &Campo(const QString &nome, const QRectF &area = QRectF(), const QString &texto = QString());
    TCampoRl *AchaCampo(const QString &nome);

    // Runs before the band prints, after the current row is read; false
    // suppresses the band this time.
    std::function<bool(TBandaRl &)> AntesImprimir;
    std::function<void(TBandaRl &)> AposImprimir;

    std::deque<TCampoRl> campos;
};

// The rows a report walks. Proximo moves to the next row (the first on the
// first call) and says whether there is one; Valor gives a column of the
// current row by name.
class TFonteDadosRl {
public:
    virtual ~TFonteDadosRl() = default;
    virtual bool Proximo() = 0;
    virtual QString Valor(const QString &coluna) const = 0;
};

// An open query of the data layer, walked from its current row.
class TFonteQueryRl : public TFonteDadosRl {
public:
    explicit TFonteQueryRl(db::Query &q) : m_q(q) {}
    bool Proximo() override;
    QString Valor(const QString &coluna) const override;

private:
    db::Query &m_q;
    bool m_primeira = true;
};

// Rows handed over by the report itself: a need-data routine that reads the
// next row into the report's record and says whether there was one, and a
// routine that gives a column of that record.
class TFonteFuncaoRl : public TFonteDadosRl {
public:
    TFonteFuncaoRl(std::function<bool()> proximo, std::function<QString(const QString &)> valor = {})
        : m_proximo(std::move(proximo)), m_valor(std::move(valor))
    {
    }
    bool Proximo() override { return m_proximo && m_proximo(); }
    QString Valor(const QString &coluna) const override { return m_valor ? m_valor(coluna) : QString(); }

private:
    std::function<bool()> m_proximo;
    std::function<QString(const QString &)> m_valor;
};

// The step of a report's own need-data routine over an open query: the
// first call (`primeira` set) stands on the row the query opened on, each
// later one moves on a row; false when the query is closed or past its end.
bool ProximaLinha(db::Query &q, bool &primeira);

// A group: its heading prints when its key changes (and before the first
// row), its footer after the group's last row.
struct TGrupoRl {
    QString nome;
    QString coluna;                  // the key column, or
    std::function<QString()> chave;  // a key of the report's own
    TBandaRl *cabecalho = nullptr;
    TBandaRl *rodape = nullptr;
};

// A counter or a sum, counted each time `banda` prints and read by fields
// that name it. It starts again after the footer of `grupo` (or of every
// page with zeraPorPagina; never when both are empty).
struct TAgregadoRl {
    enum Tipo { Contagem, Soma };
    QString nome;
    Tipo tipo = Contagem;
    TBandaRl *banda = nullptr;
    QString coluna;                   // what a sum adds, or
    std::function<double()> valor;
    QString grupo;
    bool zeraPorPagina = false;
    double total = 0;
};

// Lines under a master band: each time the master prints, `abre` runs (it
// opens the detail rows for the master's row), the header prints, then one
// band per row of `fonte`, then the footer. A sub-detail may be the master
// of another.
struct TSubDetalheRl {
    TBandaRl *mestre = nullptr;
    TBandaRl *banda = nullptr;
    TBandaRl *cabecalho = nullptr;
    TBandaRl *rodape = nullptr;
    std::function<void()> abre;
    TFonteDadosRl *fonte = nullptr;
};

class TRelatorioRl {
public:
    TRelatorioRl();
    ~TRelatorioRl();
    TRelatorioRl(const TRelatorioRl &) = delete;
    TRelatorioRl &operator=(const TRelatorioRl &) = delete;

    TFormatoPagina formato;
    qreal margemEsquerda = 28, margemDireita = 28, margemSuperior = 28, margemInferior = 28;
    qreal larguraUtil() const { return formato.largura - margemEsquerda - margemDireita; }

    TBandaRl *AdicionaBanda(TBandaRl::Tipo tipo, const QString &nome, qreal altura);
    TBandaRl *Banda(const QString &nome) const;
    TGrupoRl &AdicionaGrupo(const TGrupoRl &grupo);
    TAgregadoRl &AdicionaAgregado(const TAgregadoRl &agregado);
    TSubDetalheRl &AdicionaSubDetalhe(const TSubDetalheRl &sub);

    // The report's rows; without one the detail band prints once.
    TFonteDadosRl *fonte = nullptr;
    // The report's before-print: opens the data and says whether there is
    // any; false leaves the report without pages.
    std::function<bool()> AntesImprimir;

    // Prepares every page into `paginas` (cleared first). False when the
    // before-print found nothing to print, a page could not be kept or the
    // preparation was cancelled.
    bool Prepara(TPaginasRl &paginas);

    // Called as each page is made, with the pages made so far; false
    // cancels the preparation.
    std::function<bool(int)> Progresso;
    bool Cancelado() const { return m_cancelado; }

    // While preparing: the current page (1 = first), a column of the
    // current row of the band printing, the value of a counter or sum.
    int PaginaAtual() const { return m_pagina; }
    QString Valor(const QString &coluna) const;
    double Agregado(const QString &nome) const;
    // The date and time the report was prepared at (printed by the
    // system-data fields).
    QDateTime momento;

private:
    struct Estado;
    // A heading as it printed (from the top of its band), repeated at the
    // top of a page that goes on under it.
    struct TCabecalhoAberto {
        QList<TItemPagina> itens;
        qreal altura = 0;
        int numero = 0;
        bool aberto = false;
    };
    bool ImprimeBanda(TBandaRl *banda, TFonteDadosRl *fonte);
    qreal AlturaSeguinte(const TBandaRl *banda) const;
    int NivelCabecalho(const TBandaRl *banda) const;
    bool Mestre(const TBandaRl *banda) const;
    void RepeteCabecalhos(const QList<int> &levados);
    void MarcaContinuacao(qsizetype inicio);
    // Bands taken off the foot of a page to go on the next with the band
    // that broke it: the headings with no line under them yet, or the last
    // line (and its totals) that the summary takes along.
    struct TInicio {
        qsizetype item = 0;
        bool linha = false;
    };
    struct TBloco {
        QList<TItemPagina> itens;
        QList<TMarcaBanda> marcas;
        QList<TInicio> inicios; // each band's first item, from the block's
        qreal topo = 0, altura = 0;
    };
    TBloco TiraCabecalhosDoPe();
    TBloco TiraUltimaLinha();
    TBloco Tira(qsizetype marca);
    void RepeteCabecalho(const TCabecalhoAberto &c, bool &primeiro);
    void RepeteCabecalhosDe(const TBloco &bloco);
    void PoeBloco(const TBloco &bloco);
    qreal AlturaRodape() const;
    void ImprimeSubDetalhes(TBandaRl *mestre);
    void NovaPagina();
    void FechaPagina();
    void ImprimeCabecalhosPagina();
    QString ChaveGrupo(const TGrupoRl &g) const;
    void ZeraAgregados(const QString &grupo, bool pagina);
    QString TextoCampo(const TCampoRl &c, TFonteDadosRl *fonte, bool &totalPaginas) const;

    std::vector<std::unique_ptr<TBandaRl>> m_bandas;
    std::deque<TGrupoRl> m_grupos;
    std::deque<TAgregadoRl> m_agregados;
    std::deque<TSubDetalheRl> m_subdetalhes;

    // Preparation state.
    TPaginasRl *m_paginas = nullptr;
    TPagina m_atual;
    bool m_paginaAberta = false;
    bool m_falhou = false;
    int m_pagina = 0;
    qreal m_y = 0;
    qreal m_inicioCorpo = 0;
    // Where the page's own lines start: below its headers and the headings
    // it repeats.
    qreal m_inicioLivre = 0;
    // The first item of each band marked on the current page, beside
    // m_atual.marcas, and whether the band was a detail line.
    QList<TInicio> m_inicioMarcas;
    TFonteDadosRl *m_fonteAtual = nullptr;
    // The column captions of the sub-detail being printed, as they printed
    // (from the top of their band), and their height: a page that breaks
    // inside its lines repeats them.
    QList<TItemPagina> m_legendasSub;
    qreal m_alturaLegendasSub = 0;
    int m_numeroLegendasSub = 0;
    bool m_cancelado = false;
    // The headings as they printed: the open group headings, one per level,
    // and the master bands whose lines are printing.
    std::vector<TCabecalhoAberto> m_gruposAbertos;
    std::vector<TCabecalhoAberto> m_mestresAbertos;
    TCabecalhoAberto m_ultimoMestre;
    // The last captions of a sub-detail, kept after it ended: the summary
    // that takes its last line to a new page repeats them.
    TCabecalhoAberto m_ultimasLegendas;
    int m_cabecalhos = 0;
    QList<int> Abertos() const;
};

} // namespace rl
