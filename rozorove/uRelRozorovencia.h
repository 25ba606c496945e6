// The library's banded report: criticism rows (trprax02) or warning rows
// (trprax05) grouped by establishment and by module and, in the reports of
// the whole base, a summary of the movement status of establishments,
// professionals and teams. It holds no selection: the report routines set
// its header lines, give it its statement and preview it.
#pragma once

#include "FbDatabase.h"
#include "uControleConsist.h"
#include "uDmConsultas.h"
#include "uRlPadrao.h"

#include <QPointer>

class TFrmRelRozorovencia : public TfrmRlPadrao {
public:
    explicit TFrmRelRozorovencia(QWidget *parent = nullptr);
    ~TFrmRelRozorovencia() override;

    // On the main database, in the library's read transaction.
    db::Query IbRelConsist;

    rl::TBandaRl *TitleBand1 = nullptr;
    rl::TBandaRl *GHEstabelecimento = nullptr;
    rl::TBandaRl *GHModulo = nullptr;
    rl::TBandaRl *DetailBand1 = nullptr;
    rl::TBandaRl *SummaryBand1 = nullptr;
    // 1: the summary band prints.
    int SummaryBand1Tag = 0;

    rl::TCampoRl &QRLabel6();
    rl::TCampoRl &QRLabel13();
    rl::TCampoRl &QRLabel29();

    // Puts the statement into the query and opens it; false when it cannot
    // be opened (the query closed).
    bool AbreConsulta(const QString &sql, const TParametrosSql &parametros);
    // Once the pages are prepared the form needs its query no more: it lets
    // go of the statement and the connection, which the library frees at
    // the end of its call while the preview may stay open.
    void LiberaConsulta();

    // The calculated fields of a row: the state of the key's first two
    // digits (empty when they name none) and the module's description.
    static QString UF(const QString &unidadeId);
    static QString DescModulo(const QString &nomeMod);

protected:
    void QuickRep1BeforePrint(bool &PrintReport) override;

private:
    class TFonte;
    std::unique_ptr<TFonte> m_fonte;
    TGestor m_gestor;
};

// The library's one report form while a report routine shows it.
extern QPointer<TFrmRelRozorovencia> FrmRelRozorovencia;
