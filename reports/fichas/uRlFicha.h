// The frame of the record sheets: captioned boxes laid on the paper form,
// boxes crossed where a code applies, the descriptions of coded values, the
// signature footer, and the establishment cursor that the module sheets
// print one establishment per page from.
#pragma once

#include "uRlPadrao.h"
#include "uTipos.h"

#include <QMap>
#include <QPair>

#include <deque>
#include <functional>
#include <initializer_list>

class TfrmRlFicha : public TfrmRlPadrao {
public:
    explicit TfrmRlFicha(QWidget *parent = nullptr);

    // The description line of `codigo` in the code list `lookup` loaded by
    // CarregaListasCodigos; empty when the list or the code is not there.
    QString DescricaoCodigo(int lookup, const QString &codigo);

protected:
    struct TCaixa {
        const char *rotulo;
        const char *nome; // a value box: "qrd..."
        qreal largura;
    };
    // A row of boxes from the left margin, each with its caption above;
    // returns the top of the next row.
    qreal Linha(rl::TBandaRl *b, qreal y, std::initializer_list<TCaixa> caixas, qreal x = 0);
    // A section heading across the page; returns the top below it.
    qreal Secao(rl::TBandaRl *b, qreal y, const QString &texto);
    // A small crossed box with its caption on its right; returns the x
    // after the caption.
    qreal CaixaX(rl::TBandaRl *b, qreal x, qreal y, const QString &rotulo, const QString &nome, qreal larguraRotulo = 60);
    // A plain caption.
    rl::TCampoRl &Rotulo(rl::TBandaRl *b, const QString &nome, const QRectF &area, const QString &texto, bool negrito = false);
    // A value without frame (the lines of the lists).
    rl::TCampoRl &Valor(rl::TBandaRl *b, const QString &nome, const QRectF &area);
    // Empties every value box of the band: the designed placeholders never
    // print.
    static void Limpa(rl::TBandaRl &b);
    static void Poe(rl::TBandaRl &b, const char *nome, const QString &texto);
    static QString X(bool marca) { return marca ? QStringLiteral("X") : QString(); }

    // The four signature boxes at the foot of every page.
    void AdicionaRodapeAssinaturas();

    // Lines under a master band: `posicoes` runs when the master has
    // printed and gives the elements to print; `preenche` fills the band
    // for each.
    rl::TSubDetalheRl &SubDetalhe(rl::TBandaRl *mestre, rl::TBandaRl *cabecalho, rl::TBandaRl *banda,
                                  rl::TBandaRl *rodape, std::function<QList<int>()> posicoes,
                                  std::function<void(rl::TBandaRl &, int)> preenche);

    // Loads the code lists of the lookups into the form's table of lists.
    void CarregaListasCodigos(std::initializer_list<int> lookups);

    // Runs an opener of the query layer; a database failure becomes the
    // form's data failure.
    bool Abre(const char *unidade, const std::function<bool()> &abre);

private:
    struct TLinhasSub {
        QList<int> posicoes;
        int indice = -1;
        rl::TFonteFuncaoRl fonte;
        explicit TLinhasSub(std::function<bool()> p) : fonte(std::move(p)) {}
    };
    std::deque<TLinhasSub> m_linhas;
    QMap<int, QPair<QStringList, QStringList>> m_listasCodigos;
};

// A module sheet of an establishment: the filters, the establishment
// cursor, one establishment per page on the detail band.
class TfrmRlModulo : public TfrmRlFicha {
public:
    TfrmRlModulo(const QString &titulo, int modulo, const char *unidade, QWidget *parent = nullptr);

    void DefineOpcoesRl(const QString &Unidade, const QString &Municipio, const QString &Info);

    TEstabelecimento Estabelecimento;

protected:
    void QuickRep1BeforePrint(bool &PrintReport) override;
    // The detail band with the identification, on a page of its own for
    // each establishment.
    rl::TBandaRl *QRBand1 = nullptr;
    QString m_unidade, m_municipio, m_cnpjMant;

private:
    int m_modulo;
    const char *m_nomeUnidade;
    rl::TFonteFuncaoRl m_fonte;
};
