// The movement data module (export and import of movement files), created
// fourth by the program start. At its creation it takes a copy of the
// manager record that the query data module loaded. Its routines come with
// the movement export and import.
#pragma once

#include "uComputador.h"
#include "uDmConsultas.h"
#include "uTipos.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <future>
#include <memory>
#include <set>

#include "uPacoteXml.h"

class QLabel;
class TCampos;
class QProgressBar;
class QWidget;

// One movement archive chosen for import: its path (upper case) and what
// its information text says of it.
struct TArquivoImportacao {
    QString Arquivo, Origem, Destino, Versao, Edicao;
};
using TListaArquivos = QList<TArquivoImportacao>;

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

    // --- Area transfer between segments ---
    // Moves each listed area of the municipality (with every team of it)
    // from segment `origem` to `destino`, on qryUpdate1, in one update
    // transaction: all or none. An area already in the destination matches
    // nothing. A failing statement is logged, the whole transfer rolled
    // back, and `erro` tells why.
    bool TransfereAreasSegmento(const QString &codMun, const QString &origem, const QString &destino,
                                const QStringList &areas, QString &erro);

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
    // Unpacks the archive again and proves every packet whole: the archive
    // this module packed last must give back each file it stored, byte for
    // byte (size and CRC-32); any other archive has every packet read
    // through the packet reader.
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

    // --- Export protocol ---
    // Fills TRPRAX09 with the protocol's lines, prepares the protocol and
    // saves its page file as export folder + "exp_" + file name + ".qrp";
    // `arquivo` is that path. Runs inside the export's update transaction
    // (the control rows it lists are the ones this export wrote) and leaves
    // TRPRAX09 empty again; false on a failure.
    bool GeraProtocolo(const TInfoExport &info, const QString &pastaExportacao, QString &arquivo);
    // The protocol's rows, for its report: the distinct kinds in ascending
    // order, then one kind's lines (DETALHE1, DETALHE2) in ascending order
    // of DETALHE1. Each Abre raises db::Error when the rows cannot be read.
    void AbreTiposProtocolo();
    bool ProximoTipoProtocolo(QString &tipo);
    void AbreLinhasProtocolo(const QString &tipo);
    bool ProximaLinhaProtocolo(QString &detalhe1, QString &detalhe2);
    QDateTime DataExportacao() const { return m_dataExportacao; }
    QString Competencia() const { return m_competencia; }

    // The folder where the packets are written and unpacked (the system's
    // temporary folder unless set).
    QString PastaTrabalho() const { return m_pastaTrabalho; }
    void DefinePastaTrabalho(const QString &pasta) { m_pastaTrabalho = pasta; }
    bool ParaBaixo() const { return m_paraBaixo; }

    db::Query qryConsulta2, qryUpdate2;
    // The protocol's report reads its kinds and lines through these, on the
    // export's update transaction.
    db::Query qryProtocoloTipos, qryProtocoloLinhas;

    // --- Movement import ---
    // Loads a packet of the work folder and prepares its insert and update
    // from the import catalogue: only a table and columns the catalogue
    // knows are ever named. The second form loads into the second dataset.
    bool InitInfoImport(const QString &arquivo);
    bool InitInfoImport2(const QString &arquivo);
    // Writes the current row of the first packet (insert, or update by the
    // key when the key exists), inside the caller's update transaction;
    // `erro` is empty on success and names the table otherwise.
    void GravaLinhaPacote(const QString &unidadeIdForcada, QString &erro);
    // Every row of the packet; true when every row was written.
    bool ImportaPacoteXml(const QString &arquivo, const QString &unidadeIdForcada);
    // Checks an archive before it enters the list and fills its record;
    // `codigo` is 0 or the refusal's code.
    bool ValidaArquivoImportacao(TArquivoImportacao &arquivo, int &codigo);
    bool VerificaEstabDuplicado(int &codigo);
    // The run's and the archive's log rows, each in an update transaction
    // of its own; false (logged, rolled back) when the insert failed.
    bool GravaLogImportacao(const QString &modo, const QString &mac, const QDateTime &dataHora);
    bool GravaLogArquivoImportado(const QString &arquivo, const QString &origem, const QDateTime &dataHora,
                                  int estabelecimentos, int profissionais, int vinculos, int equipes, int sequencia);
    static void MensagemErroImportacao(int codigo, QString &texto);
    // The text of the last run's code: for 43, the one of the cause that
    // kept the base from the run (other stations attached, a run still
    // waiting for its restore, the base that could not be held), each with
    // its own remedy.
    QString TextoErroImportacao(int codigo) const;
    // Process 3002000: one backup of both databases, then every archive in
    // order; on the first failure the backup is put back. `marca` is told
    // the 0-based position of each archive once it was tried. When that
    // restore fails, `erroRestauracao` holds why and `arquivoBackup` names
    // the backup kept in the backup folder.
    using TMarcaArquivo = std::function<void(int)>;
    int ImportaMovimento(QProgressBar *gauge, QLabel *label, QDateTime &dataHora, const TListaArquivos &lista,
                         const QString &modo, QLabel *detalhe, const TMarcaArquivo &marca = {});
    int ImportaArquivoMovimento(QProgressBar *gauge, QLabel *label, const TArquivoImportacao &arquivo,
                                const QString &modo, int &estabelecimentos, int &profissionais, int &vinculos,
                                int &equipes);
    bool AplicaExclusoesRecebidas(const QString &arquivo, const QString &modo);
    bool EstabNaoAlteradoApos(const QString &volk, const QDateTime &dataHora);
    void DefineJanelaPai(QWidget *janela) { m_janelaPai = janela; }
    QWidget *JanelaPai() const { return m_janelaPai; }
    const QString &ErroRestauracao() const { return m_erroRestauracao; }
    // Why the last import or check of an archive failed, beyond its code's
    // text (a full disk, a damaged file, a packet missing a column); empty
    // when nothing more is known.
    const QString &CausaImportacao() const { return m_causaImportacao; }
    const QString &ArquivoBackup() const { return m_arquivoBackup; }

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

    // --- National reference bases ---
    // The import routines of the reference bases read their files from the
    // work folder. Each loads its whole base in one update transaction: the
    // emptying of every target table, every line and the status marks that
    // go with them are committed together, so that a base that fails on any
    // line (or whose file is missing) leaves the tables as they were. Only a
    // base that loaded is stamped in the catalogue (CPRAX001). They take the
    // label, the file gauge, the overall gauge and whether to use the
    // overall gauge; true when the base was loaded.
    bool ImportaListasProfissionais(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral,
                                    bool usaGeral);
    bool ImportaListasEquipes(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral, bool usaGeral);
    bool ImportaListasBases(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral, bool usaGeral);
    bool ImportarVOLKValidos(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral, bool usaGeral);
    bool ImportarTerceirosBrasil(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral,
                                 bool usaGeral);
    bool ImportarCertificadoHospEnsino(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral,
                                       bool usaGeral);
    bool ImportarHospFilantrop(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral, bool usaGeral);
    bool ImportarCooperativasBrasil(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral,
                                    bool usaGeral);
    bool ImportarEstabNotificantes(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral,
                                   bool usaGeral);
    bool ImportarGerenteAdminContrato(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral,
                                      bool usaGeral);
    // The federal manager lists, merged into the satellite tables of the
    // local establishments in one update transaction; the journal of the
    // withdrawn and added items is written once that transaction is
    // committed, and the WUX bed corrections follow it.
    bool ImportaListasAdesao(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral, bool usaGeral);
    // The municipalities and municipal incentives, merged under the
    // registry's foreign keys (a municipality still named by a registry row
    // is never deleted: the load fails), then the manager's type.
    bool ImportarMunicipiosBrasil(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral,
                                  bool usaGeral);
    // The postal codes of the postal-code database, a full base or a list of
    // changes as INFO.TXT says, in one transaction of that database.
    bool AtualizaTabelaCEP(QLabel *label);
    // The legal natures and non-profit organisations, then the legal natures
    // of the registry.
    bool ImportarNatureza_Juridica(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral,
                                   bool usaGeral);
    // The readers of the list bases, one per file or group of files. Called
    // by their base's routine they run inside its transaction; called alone
    // each runs in one of its own.
    bool ImportaProf_CHS_Superior168(QLabel *label, QProgressBar *gauge);
    bool ImportaCNSProfBrasil(QLabel *label, QProgressBar *gauge);
    bool ImportaProf_Mais2VincPubl(QLabel *label, QProgressBar *gauge);
    bool ImportaProf_Mais5VincPriv(QLabel *label, QProgressBar *gauge);
    bool ImportaProf_ESFMais3Estab(QLabel *label, QProgressBar *gauge);
    bool ImportaProf_Prog_Provimento(QLabel *label, QProgressBar *gauge);
    bool ImportaCRM_Prof(QLabel *label, QProgressBar *gauge);
    bool ImportaSolic_Deslig_Prof(QLabel *label, QProgressBar *gauge);
    bool ImportaEquipesValidas(QLabel *label, QProgressBar *gauge);
    bool ImportaProfissionaisEquipes(QLabel *label, QProgressBar *gauge);
    bool ImportaMunicipioSede_Consorcio_NASF(QLabel *label, QProgressBar *gauge);
    bool ImportaBasesDescentralizadas(QLabel *label, QProgressBar *gauge);
    bool ImportaSamu192(QLabel *label, QProgressBar *gauge);
    bool ImportaAdesao(QLabel *label, QProgressBar *gauge);
    bool ImportaGestaoMetas(QLabel *label, QProgressBar *gauge);
    bool ImportaIncentivos(QLabel *label, QProgressBar *gauge);
    bool ImportaHabilitacoes(QLabel *label, QProgressBar *gauge);
    bool ImportaRegrasContratuais(QLabel *label, QProgressBar *gauge);
    // Rebuilds lprax070, the habilitations of the outsourced providers of
    // the local establishments, from the habilitation list loaded in
    // trprax07; inside the load under way, or in a transaction of its own.
    bool InsereHabilitacoesdeTerceiros();
    // Deletes every row of a reference table of the catalogue (any other
    // name is refused); inside the load under way, or in a transaction of
    // its own. A failure is logged and gives false.
    bool ExcluiTabela(const QString &tabela);
    // Stamps the catalogue row of `codigo` with the date text and the
    // current competence, both enciphered; a code without a row changes
    // nothing and succeeds.
    bool Grava_CPRAX001(const QString &codigo, const QString &data);
    // The lines of a text file (0 when empty); -1 when it cannot be read.
    int ContaLinhasArquivo(const QString &arquivo);
    // The path of a reference file in the work folder, whatever the case of
    // its name; the folder and the name as given when there is none.
    QString ArquivoReferencia(const QString &nome) const;
    // One file of a reference base as its reader loads it.
    struct TLeituraReferencia;
    // One list of the federal manager base and the tables of its merge.
    struct TMesclaLista;

    // --- Import of professionals from other systems ---
    // The import of the fixed-width file `arquivoTexto` of the work folder,
    // under the exclusive lock of its command (taken here unless the main
    // window holds it; refused while any other lock exists) and after a
    // backup of both databases, which is put back when a save fails. After
    // a False result whose restore failed too, ErroRestauracao says why and
    // ArquivoBackup names the backup that holds the base as it was.
    bool ImportaProfissionaisOutrosSistemas(const QString &arquivoTexto, QProgressBar *gauge,
                                            const QDateTime &dataHora, int &profLidos, int &profGravados,
                                            int &vincLidos, int &vincGravados, QLabel *label);
    // Cuts the current line into the professional or the link record held.
    void LeLinhaOutrosSistemas();
    // The checks of the record held; the first failure goes to TRPRAX09.
    bool ValidaProfissionalOutrosSistemas();
    bool ValidaVinculoOutrosSistemas();
    // One TRPRAX09 row for the current line, in an update transaction of
    // its own; a database error is logged and the import goes on.
    void GravaInconsistenciaOutrosSistemas(const QString &motivo);
    // The import's rows of lprax088, lprax089 and lprax090 in one update
    // transaction.
    bool GravaHistoricoImportacao_OutrosSistemas(const QDateTime &dataHora);
    // The file of the same layout from the local base: every professional
    // of lprax018 as a record "1" followed by his links as records "2",
    // written as Prof_Outros_Sist.TXT into the folder of ZARVO.INI
    // [PastaOutrosSistemas] Pasta (default: the export folder), aside and
    // renamed when whole. Tells the user the counts, or what failed.
    bool GeraArquivoOutrosSistemas();
    // Where that file goes.
    QString PastaArquivoOutrosSistemas();

private:
    // What the archive being imported may touch: its sender's scope (state
    // and, for a municipal sender, the municipality) and the keys it brought.
    struct TEscopoImportacao {
        QString uf, codUf, codMunOrigem, origem, destino, edicao;
        bool municipal = false;
        std::set<QString> unidades, equipes, municipiosEquipes, cnpjMant, profissionais;
        QString unidadeLocal; // the last establishment's local key (reduced edition)
        // The peer's keys of the establishments a reduced edition matched to
        // local ones: what hangs on them under that key is passed over.
        std::set<QString> chavesDoPar;
    };
    // The establishment's managing municipality lies inside the sender's scope.
    bool NoEscopo(const QString &codMunGest) const;
    // A packet row may be written: each key column that ties it to an
    // establishment or a team names one the archive brought.
    bool LinhaNoEscopo(QString &erro) const;
    // An establishment's entry of the journal an archive brings lies in its
    // sender's scope: its managing municipality, and the establishments of
    // this base that its registry number or key names.
    bool JournalNoEscopo(const TCampos &c);
    bool InitInfoImportEm(int indice, const QString &arquivo);
    bool LeInfoArquivo(const QString &arquivoBck, QStringList &linhas);
    int ImportaEstabelecimentos(QProgressBar *gauge, QLabel *label, const QString &modo, int &estabelecimentos);
    int ImportaCadastrosGerais(QProgressBar *gauge, QLabel *label);
    int ImportaSatelites(QProgressBar *gauge, QLabel *label);
    int ImportaProfissionaisVinculos(QProgressBar *gauge, QLabel *label, const QString &modo, int &profissionais,
                                     int &vinculos);
    int ImportaEquipes(QProgressBar *gauge, QLabel *label, int &equipes);
    int ImportaJournal(QProgressBar *gauge, QLabel *label);
    QString ArquivoTrabalho(const QString &nome) const;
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
    // What the last packing stored, for the check of that very archive:
    // each file under the name it unpacks to, with its size and CRC-32.
    struct TArquivoEmpacotado {
        qint64 tamanho = 0;
        quint32 crc = 0;
    };
    QString m_arquivoEmpacotado;
    QHash<QString, TArquivoEmpacotado> m_empacotados;
    bool m_paraBaixo = false;
    QDateTime m_dataExportacao;
    QString m_competencia;
    TComputador m_computador;
    // The report of the link-field correction under way and its count.
    QStringList m_profNaoCorrigidos;
    int m_qtdNaoCorrigidos = 0;
    QMap<QString, std::shared_ptr<db::Query>> m_exclusaoTabela;

    // The import's packets: the loaded rows, the catalogue's spelling of the
    // table, the packet columns and the prepared statements.
    struct TPacoteImportacao {
        packet::Packet pacote;
        QString tabela;
        QStringList campos, chave, todas;
        QList<int> posicao; // the packet field of each column; -1 when absent
        QString sqlInsert, sqlUpdate;
        int linha = 0;
        bool aberto = false;
    };
    TPacoteImportacao m_pacote[2];
    // The packets of the archive under import, each read once however many
    // of its steps read it; emptied when the archive's import ends.
    QHash<QString, packet::Packet> m_pacotesLidos;
    bool LePacoteTrabalho(const QString &arquivo, packet::Packet &pacote, QString &erro);
    // Every packet of the work folder read at once, side by side; one that
    // fails is left for its step to read again and report.
    void LePacotesTrabalho();
    // The packets of the last archive, freed aside while the program goes
    // on; waited for before the next archive and at the end.
    std::future<void> m_liberacaoPacotes;
    TEscopoImportacao m_escopo;
    bool m_escopoAtivo = false;
    // A row whose key exists is left as it is (no update).
    bool m_somenteInclusao = false;
    QWidget *m_janelaPai = nullptr;
    QString m_erroRestauracao, m_arquivoBackup, m_causaImportacao;
    // Why the last run answered 43.
    enum class TBaseOcupada { OutrasEstacoes, RestauracaoPendente, OutraImportacao, Desligamento };
    TBaseOcupada m_baseOcupada = TBaseOcupada::OutrasEstacoes;
    // Unpacks an archive into the work folder: 0, 2 (not unpacked) or 8 (a
    // packet stored twice), the cause kept for the message.
    int DescompactaArquivo(const QString &arquivo);
    void DefineCausaImportacao(const QString &causa);
    // Every packet the import reads through a record reader carries the
    // columns that reader needs: 0, or the code of the step that reads it.
    int VerificaColunasPacotes(const QString &modo);
    bool ProfissionalForaDaGestao(const QString &profId);
    bool TextosCabemNasColunas(const QString &tabela, const QString &nome, const packet::Packet &pacote);
    // The import from other systems: the line being read and the records
    // held from line to line.
    QString m_linhaOutros, m_volkOutros;
    TProfissional m_profOutros;
    TVinculoProf m_vincOutros;
    // A value of a domain table named by the checks (never by the file).
    bool ExisteDominioOutrosSistemas(const char *tabela, const char *coluna, const QString &valor);

    // The reference load under way: its statement and whether a base's
    // routine holds the update transaction.
    db::Query qryReferencia;
    bool m_cargaReferencia = false;
    // Files that a load removes from the work folder once it is committed.
    QStringList m_excluiAposCarga;
    // Runs a reference load inside the one under way, or in an update
    // transaction of its own (committed on success, else rolled back);
    // whatever escapes it is logged under `rotina` and gives false.
    bool ExecutaCargaReferencia(const QString &rotina, const std::function<bool()> &carga);
    // Loads one reference file into its table inside the load under way:
    // lines `feitos` onwards of `total` in the progress.
    bool CarregaArquivoReferencia(const TLeituraReferencia &leitura, QLabel *label, QProgressBar *gauge,
                                  int &feitos, int total);
    // The same for a file loaded on its own: its lines are counted first, and
    // a file that cannot be counted is logged and loads nothing.
    bool CarregaArquivoReferencia(const TLeituraReferencia &leitura, QLabel *label, QProgressBar *gauge);
    // Empties the tables and loads the files in order with one line count
    // over them all, then runs `depois` (the status marks), all inside the
    // load under way.
    bool CarregaLeituras(const QString &rotina, const QStringList &tabelas,
                         const QList<const TLeituraReferencia *> &leituras, QLabel *label, QProgressBar *gauge,
                         const std::function<bool()> &depois = {});
    // The base's readers in order, the overall gauge, then the stamp.
    using TLeitorReferencia = bool (TdmMov::*)(QLabel *, QProgressBar *);
    bool ExecutaLeitores(const QString &rotina, const QList<TLeitorReferencia> &leitores, QLabel *label,
                         QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral, bool usaGeral,
                         const QString &codigo, const QString &arquivoData);
    // A single-file base of the establishment reference files.
    bool ImportaArquivoUnico(const QString &rotina, const TLeituraReferencia &leitura, QLabel *label,
                             QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral, bool usaGeral,
                             const QString &codigo);
    // Statusmov '1' on the local establishments of the notifying list.
    void MarcaEstabNotificantes();
    // The modification date of a reference file, DD/MM/YYYY.
    QString DataArquivoReferencia(const QString &nome) const;

    bool MesclaLista(const TMesclaLista &lista, QLabel *label, QProgressBar *gauge);
    // Runs a merge inside the load under way or in a transaction of its
    // own; the journal entries it gathered are written once its load is
    // committed (never for a load rolled back).
    bool ExecutaMescla(const QString &rotina, const std::function<bool()> &carga);
    struct TExclusaoJournal {
        int modo;
        QString tabela;
        QStringList partes;
    };
    QList<TExclusaoJournal> m_journalAposCarga;
    bool GravaJournalAposCarga();
    // The WUX bed corrections that follow the habilitations: the result of
    // the last one (bed 65); the others only log their failures.
    bool CorrigeLeitosHabilitacoes();
};

extern TdmMov *dmMov;
