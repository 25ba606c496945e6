// The movement data module (export and import of movement files), created
// fourth by the program start. At its creation it takes a copy of the
// manager record that the query data module loaded. Its routines come with
// the movement export and import.
#pragma once

#include "uComputador.h"
#include "uDmConsultas.h"
#include "uTipos.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class QLabel;
class QProgressBar;

class TdmMov {
public:
    TdmMov();
    ~TdmMov();
    TdmMov(const TdmMov &) = delete;
    TdmMov &operator=(const TdmMov &) = delete;

    const TGestor &Gestor() const { return m_gestor; }

    // --- Queries on the registry database ---
    // qryConsulta1 and qryExcluiMun on the read transaction, qryUpdate1 on
    // the update transaction of the main data module.
    db::Query qryConsulta1, qryUpdate1, qryExcluiMun;

    // --- Exclusion journal and deletions ---
    // Journals each removed item (its table and key parts) in the history
    // database's exclusion journal, each in a history transaction of its
    // own, and, for an establishment with `gravaLprax035`, writes the
    // registry's journal row. `itens` may be absent. With `emTransacao` it
    // runs inside the caller's update transaction.
    bool GravaInfoExclusao(const TInfoExclusao &info, const QList<TInfoExclusao> *itens, bool emTransacao,
                           bool gravaLprax035);
    // Deletes an establishment: every lprax004 row of the entry's volk, or
    // when it has none the row of its unidade_id (the satellite rows go with
    // it by their cascading keys). Note the sense of the flag: with
    // `transacaoPropria` it begins and ends its own update transaction,
    // without it runs inside the caller's. With `registraHistorico` each
    // key is journalled in the history database, from the rows the registry
    // holds under it, just before its row is deleted; a key whose rows
    // cannot be read is not deleted and the result is false.
    bool ExcluiEstabelecimento(const TInfoExclusao &info, bool transacaoPropria, bool gravaLprax035,
                               bool registraHistorico = false);
    // Empties one satellite table of the establishment save's list for an
    // establishment; any other table is refused (logged, false).
    bool ExcluiInfoTabela(const QString &tabela, const QString &unidadeId, bool transacaoPropria);
    // Process 5000200: deletes every establishment of a managing
    // municipality, each by its own key, in one transaction (all or none).
    bool ExcluiEstabelecimentosMunicipio(const QString &codMun);
    // Process 5000300: deletes every professional without a link, a team
    // membership or an ended link.
    bool ExcluiProfissionaisSemVinculo();

    // --- In-use mark, activation and the history consultation log ---
    // Marks (or with `libera` releases) the lprax004 rows of a registry
    // number as in use by the current user on this station, in an update
    // transaction of its own. The mark is taken only where no other user,
    // nor the same user on another station, holds it: when one does,
    // nothing is written, the result is false and `usuarioEmUso` and
    // `estacaoEmUso` name the holder (empty for any other failure). A
    // release clears only this user's mark of this station. A blank number
    // marks nothing and succeeds.
    bool MarcaUsuarioEmUso(const QString &volk, bool libera, QString &usuarioEmUso, QString &estacaoEmUso);
    bool MarcaUsuarioEmUso(const QString &volk, bool libera, QString &usuarioEmUso);
    bool MarcaUsuarioEmUso(const QString &volk, bool libera);
    // Deactivates (reason `motivo`) or activates an establishment, with its
    // entry in the user-operation log written first in the same transaction;
    // a deactivation then ends the establishment's professional links.
    bool AtivaDesativaEstabelecimento(bool desativa, const QString &unidadeId, const QString &motivo);
    // Logs one consultation of an establishment's history (TPRAX002).
    bool RegistraUtilizacaoHistorico(const QString &volk, const QString &competencia);

    // --- Link-field correction of team and residence members ---
    // Repairs the copies of link keys in lprax038 and lprax047 that match
    // exactly one link, inside the caller's update transaction; the
    // professionals that cannot be repaired are listed in
    // ProfNaoCorrigidos.txt, shown when MostraRelatorio.
    void CorrigeVinculosEquipesResidencias(bool MostraRelatorio);
    bool CorrigeVinculosTabela(const QString &Tabela);

    // --- Export selection ---
    // Marks with status '1' the establishments of the request (and then
    // their professionals, links and maintaining entities); the number of
    // establishments marked, or -1 when the selection failed. The downward
    // flag must be set first (ExportaMovimento does).
    int SelecionaEstabelecimentos(const TInfoExport &info, QProgressBar *gauge, QLabel *label);
    // Fills InfoGestao with the establishments of one key that pass the
    // management filter, inside the selection's update transaction.
    bool CarregaInfoGestao(const QString &codDestino, const QString &filtro, const QString &tpPesqVisao,
                           const QString &chave);
    // The search type (Tp_Pesq) of a territorial view; empty when none.
    QString BuscaTpPesqVisao(const QString &codVisao);
    // Clears the status marks of lprax004, lprax018, lprax021 and lprax005;
    // with `emTransacao` inside the caller's update transaction.
    bool LimpaStatus(bool emTransacao);

    // --- Export engine ---
    // Process 3001000: turns the request into a checked movement archive in
    // its export folder and stamps what it carries. Sets the request's file
    // name, extension, protocol file, result, status and count; `erro`
    // holds the text of a failure.
    void ExportaMovimento(TInfoExport &info, QProgressBar *gauge, QString &erro, QLabel *label);
    // The destination's level of management is below the own one.
    bool ExportaParaBaixo(const QString &codDestino) const;
    // Packs the work files of the export into `arquivo`, written aside and
    // renamed when whole; the packed work files are removed.
    bool EmpacotaExportacao(const TInfoExport &info, const QString &arquivo);
    // Unpacks the archive again and reads every packet it carries.
    bool VerificaArquivoBck(const QString &arquivo);
    // Stamps statusmov '3' on what the archive carries, inside the export's
    // update transaction; false (and `erro` set) on a failure.
    bool AtualizaStatusExportados(const TInfoExport &info, QLabel *label, QString &erro);
    // The packets of the export's tables into the work folder, read inside
    // the export's update transaction (so that the control rows written
    // there travel with them); `erro` empty on success.
    void ExportaTabelas(const TInfoExport &info, QLabel *label, QString &erro, QProgressBar *gauge);
    // The control per destination (lprax055), inside the export's update
    // transaction; raises db::Error on a database failure.
    void AtualizaControleExportacao(const TInfoExport &info);
    bool BuscaStatusControle(const QString &competencia, const QString &codMunGestor, const QString &unidadeId,
                             const QString &destino, QString &status);

    // The folder where the packets are written and unpacked (the system's
    // temporary folder unless set).
    QString PastaTrabalho() const { return m_pastaTrabalho; }
    void DefinePastaTrabalho(const QString &pasta) { m_pastaTrabalho = pasta; }
    bool ParaBaixo() const { return m_paraBaixo; }

    db::Query qryConsulta2, qryUpdate2;

    // --- Base load ---
    // Processes 5001000 and 5001100: replaces the registry by the base whose
    // tab-separated files (<TABLE>.TXT) are in the work folder, keeping the
    // manager record and the users, and writes RelatorioDeCarga.txt in the
    // reports folder when something was rejected. A file with a line of the
    // wrong column count or a byte that is no text stops the load before
    // anything is replaced; a failure once the databases were set aside puts
    // them back. `erro` (may be null) says why a load failed.
    bool CarregaBase(QLabel *label, QProgressBar *gauge, QString *erro = nullptr);
    // True when the text is not an entry of the load's code list.
    bool CodigoInexistente(const QString &texto) const;

private:
    bool LeArquivosCarga(const QString &pasta, QString &erro);
    bool MontaListaCodigos(QString &erro);
    void ValidaArquivosCarga(QProgressBar *gauge, QLabel *label);
    bool GravaTabelasCarga(QProgressBar *gauge, QLabel *label, QString &erro);
    bool GravaRelatorioCarga(const QString &arquivo);
    // The lines of each file read, those that passed validation, the code
    // list and the report texts of the load under way.
    QMap<QString, QList<QStringList>> m_linhasCarga, m_validasCarga;
    QSet<QString> m_codigosCarga;
    QStringList m_relatorioCarga;

    // Name of the archive (without extension) for the request.
    QString MontaNomeArquivo(const TInfoExport &info, const QString &competencia) const;
    bool GravaArquivoInfo(const TInfoExport &info, const QString &arquivo);
    QString CodMunGestorControle() const;
    // The condition of the selection's last step for the destination
    // "TELMARO" (own type "1" or any other), on lprax004 alias a.
    QString CondicaoTelmaro() const;

    // The statement that empties one table, prepared once for the run.
    db::Query &QueryExclusaoTabela(const QString &tabela);

    TGestor m_gestor;
    QString m_pastaTrabalho;
    bool m_paraBaixo = false;
    QDateTime m_dataExportacao;
    QString m_competencia;
    TComputador m_computador;
    // The report of the link-field correction under way and its count.
    QStringList m_profNaoCorrigidos;
    int m_qtdNaoCorrigidos = 0;
    QMap<QString, std::shared_ptr<db::Query>> m_exclusaoTabela;
};

extern TdmMov *dmMov;
