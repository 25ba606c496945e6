// The main data module: the three database connections, their transactions,
// the shared query components, the station settings, users and locks.
// One instance (dmMain), created first by the program start and freed last.
#pragma once

#include "FbDatabase.h"

#include <QString>
#include <QStringList>
#include <memory>

class TdmMain {
public:
    TdmMain();
    ~TdmMain();
    TdmMain(const TdmMain &) = delete;
    TdmMain &operator=(const TdmMain &) = delete;

    // Connections (names set by ConectaBd before connecting).
    db::Database ibDbMain;
    db::Database ibDbHistorico;
    db::Database ibDbCep;
    db::Database ibDbTmp;

    // Transactions: all read_committed, rec_version, nowait.
    db::Transaction ibtConsultas;
    db::Transaction ibtUpdates;
    db::Transaction ibtConsistConsulta;
    db::Transaction ibtConsistUpdate;
    db::Transaction ibTCep;
    db::Transaction ibtHistoricoCons;
    db::Transaction ibtHistoricoUpd;
    db::Transaction ibtTmp;

    // Shared queries and statements.
    db::Query qryConsulta, qryConsulta1, qryConsulta2, qryConsulta3, qryConsulta4, QryLoopFuncaoRozorove;
    db::Query qryUpdates, qryUpdates2, qryUpdates3;
    db::Query IbSqlMain;
    db::Query qryConsultaH, qryUpdateH, IbSqlHistorico;
    db::Query qryConsultacep, qryUpdate1Cep, qryUpdate2Cep, IbSqlCEP;
    db::Query ibQryDbTmp;

    // --- Transactions (update pair, read restart, history mode) ---
    // Begins the update transaction (rolling back one left unfinished) and
    // returns the current user name; empty when it could not begin.
    bool IniciaTransacao(QString &usuario);
    void FinalizaTransacao(bool confirma);
    bool ReiniciaConsulta(bool reinicia);
    bool ConsultaAtiva();
    QString RetornaUsuario() const;
    void DefineUsuarioAtual(const QString &usuario);

    // --- Tables as such ---
    void ListaCamposTabela(const QString &tabela, QStringList &campos, bool semOpcionais);
    void ListaCamposChave(const QString &tabela, QStringList &campos);
    bool LimpaTabela(const QString &tabela);

    // --- Keys and indexes of the main database ---
    bool ExcluiFKs();
    bool CriaFKs();
    bool ExcluiPKs();
    bool CriaPKs();
    bool RecriaIDXs();
    // --- and of the history database ---
    bool RecriaPKsH();
    bool RecriaIDXsH();

private:
    QString m_usuarioAtual;
    bool m_modoHistorico = false;
};

extern TdmMain *dmMain;
