// The main data module: the three database connections, their transactions,
// the shared query components, the station settings, users and locks.
// One instance (dmMain), created first by the program start and freed last.
#pragma once

#include "FbDatabase.h"

#include <QFileDevice>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

class QWidget;
// Cross-checks: the criticism rows they record.
struct TTRPRAX02;
struct TArraytrprax02;
// Movement status marks and the post-update routine.
class QDate;
class QLabel;
namespace platform {
class RunLock;
}
// Backup and restore.
class QProgressBar;

// One user of the program, as the users editor and the base load pass it.
struct TUsuario {
    QString Nome;          // login name (plain)
    QString Senha;         // password (plain)
    QString Administrador; // "S" administrator, "N" not
    QString NomeAnterior;  // the name stored before an edit (a rename)
    QStringList Acessos;   // access codes: seven-digit function codes
};

// The database account every connection and service logs in with, and the
// server administrator the security service logs in as. Their passwords are
// settings of the installation (INSTALACAO.INI, section [BancoDados], keys
// SenhaConta and SenhaAdministrador), shared by both deliverables.
inline constexpr char kContaBanco[] = "PRAX";
inline constexpr char kAdministradorBanco[] = "SYSDBA";
QString SenhaContaBanco();
QString SenhaAdministradorBanco();

class TdmMain {
public:
    // Who creates the module. The program clears this station's leftover
    // rows of LogConsist and SemaforoFuncoes when it connects; the
    // consistency library, called while the program's function lock and its
    // own lock row stand, connects without touching them.
    enum class TCriacao { Programa, Biblioteca };
    explicit TdmMain(TCriacao criacao = TCriacao::Programa);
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
    // The selections of the cross-checks over the whole base, each on a
    // statement of its own: a check run after every save finds them
    // prepared.
    db::Query qryVinculos0500, qryVinculos0501, qryVinculos0502, qryServicosTerceirizados;
    // The professional's status writers of the consistency runs, each on a
    // statement of its own that stays prepared while a batch runs
    // (MantemComandosStatusLote).
    db::Query qryStatusProf, qryStatusProfUnidades, qryStatusProfUnidade, qryStatusProfPendencias;
    // The establishment's and teams' status writers and the validation
    // stamps that every saved link or establishment runs, each on a
    // statement of its own that stays prepared while a batch runs
    // (MantemComandosUnidadesLote).
    db::Query qryStMovUnidades, qryStMovEquipes, qryStMovChaves, qryDtValidacao, qryDtValidacaoDataAtu;
    // Schema scripts of the registry database (";" ends a statement).
    db::Script IBScript1{&ibDbMain, &ibtUpdates};
    // Backup, restore and the security service (the database account).
    db::Services IBBackupService1, IBRestoreService1, ibssSenhas;

    // --- Creation and destruction ---
    // Empties the competence state, connects (ConectaBd) and loads the user
    // list; false when the program must end.
    bool DataModuleCreate();
    // Frees the user lists and disconnects.
    void DataModuleDestroy();

    // --- Settings file and connection ---
    // Reads ZARVO.INI, checks the required files, names and connects the
    // three databases and clears this station's leftover rows. Never raises.
    bool ConectaBd();
    // Disconnects the registry, postal-code, history and spare connections.
    void DesconectaBd();
    // The login of every connection: the database account.
    void ibDbMainLogin(db::Database &bd);
    // Makes sure the database account exists on this station's server.
    // Never raises: when the security service cannot be reached it shows and
    // logs that the account could not be made and returns false.
    bool CriaUsuarioBanco();
    // Deletes this station's consistency markers and the lock rows that no
    // function of this run holds.
    bool LimpaRegistrosEstacao();
    // cprax000.versao is exactly the program's version; errors propagate.
    bool BaseVersaoAtual();

    // --- Station settings ---
    bool EhServidor() const;
    bool AcessoWebHabilitado() const;
    bool UsaProxy(const QString &define);
    bool ConexaoInternet(const QString &define);
    bool DefineProxy(const QString &proxy, const QString &endereco, const QString &porta,
                     const QString &usuario, const QString &senha);
    QString RetornaProxyEndereco() const;
    QString RetornaProxyPorta() const;
    QString RetornaProxyUsuario() const;
    QString RetornaProxySenha() const;
    QString RetornaPastaBD() const;
    QString RetornaPastaBackup();
    QString RetornaPastaBackupCompetencia() const;
    QString RetornaPastaExportacao();
    QString RetornaPastaRelatorios() const;
    QString RetornaPastaTransferencia() const;
    QString RetornaPastaDocumentos() const;
    QString RetornaPastaTemporaria() const;
    void DefineEdicao(const QString &edicao);
    QString RetornaEdicao() const;
    void DefineEdicaoVeskaro(bool veskaro);
    bool EdicaoVeskaro() const;
    // Reduced edition only (nothing when the flag is clear): the PRAXGEST
    // row takes the municipality and state of the reduced edition's start
    // module and indgestor 'E', in one update transaction that is committed
    // whether the update succeeded or not.
    void AtualizaGestorVeskaro();

    // --- Transactions (update pair, read restart, history mode) ---
    // Begins the update transaction (rolling back one left unfinished) and
    // returns the current user name; empty when it could not begin.
    bool IniciaTransacao(QString &usuario);
    // Commits (true) or rolls back the update transaction of the current
    // mode. Raises when that fails, and when a commit finds no update
    // transaction active in the current mode; a rollback of nothing is
    // quiet.
    void FinalizaTransacao(bool confirma);
    bool ReiniciaConsulta(bool reinicia);
    // One read kept across several look-ups (a whole check before a save):
    // RetemConsulta(true) begins a fresh read and, until the matching
    // RetemConsulta(false), the look-ups' own ReiniciaConsulta calls leave
    // it running instead of restarting or ending it; the last release ends
    // it. Holds nest. TConsultaRetida below holds it for one scope.
    bool RetemConsulta(bool retem);
    bool ConsultaAtiva();
    QString RetornaUsuario() const;
    void RetornaUsuario(QString &usuario) const;
    void DefineUsuario(const QString &usuario);
    void DefineUsuarioAtual(const QString &usuario);
    // The same three for the postal-code database (not affected by the
    // history mode).
    bool IniciaTransacaoCep(QString &usuario);
    void FinalizaTransacaoCep(bool confirma);
    bool ReiniciaConsultaCep(bool reinicia);
    // Turns the transaction operations to the history database, only while
    // it is connected.
    void DefineModoHistorico(bool modo);
    // Selector 456 binds the history-switched queries of the query module to
    // the history database; any other selector back to the registry.
    bool AlternaBaseConsultas(int seletor);

    // --- Competence state and the process window ---
    void RetornaCompetenciaHistorico(QString &competencia) const;
    void DefineCompetenciaHistorico(const QString &competencia);
    void RetornaCompetenciaFechada(QString &competencia) const;
    void DefineCompetenciaFechada(const QString &competencia);
    void RetornaCompetenciaAberta(QString &competencia) const;
    void DefineCompetenciaAberta(const QString &competencia);
    void DefineJanelaProcesso(QWidget *janela);
    void DefineDadosAlterados(bool alterados);

    // --- Users, access codes and function locks ---
    void CarregaListaUsuarios();
    bool ValidaUsuario(const QString &nome, const QString &senha);
    bool EhAdministrador() const;
    bool TemAcesso(int funcao) const;
    // Direction False: the stored form of a plain name; True: the plain form
    // of a stored name; empty when not found.
    void ConverteNomeUsuario(const QString &nome, bool direcao, QString &convertido) const;
    void ListaUsuarios(QStringList &lista) const;
    bool LeUsuario(TUsuario &usuario);
    // Operation 1 include, 2 alter, 3 delete.
    bool GravaUsuario(int operacao, const TUsuario &usuario);
    // Replaces every user by these, whose values are already enciphered.
    bool SubstituiUsuarios(const QList<TUsuario> &usuarios);
    // Mode 1 takes the function's lock, refused while any lock exists (the
    // test and the take are one step); any other mode releases this
    // station's lock of the code.
    bool BloqueiaFuncao(int funcao, int modo);
    // No lock row exists at all.
    bool SemaforoLivre();
    // This station holds the lock of the function.
    bool FuncaoBloqueada(int funcao) const { return m_funcoesBloqueadas.contains(funcao); }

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

    // --- Establishment key renumbering and the link checksums ---
    // Renames the establishment key `anterior` to `nova` in every table of
    // the registry that carries it. With `emTransacao` it runs inside the
    // caller's update transaction and commits nothing: the link checksums of
    // the new key are rewritten in that transaction too, so a save whose key
    // changed stays one transaction. Without it, it joins the update
    // transaction when one is active (else begins it), commits it when every
    // statement succeeded and then rewrites the checksums on their own, its
    // result then the rewrite's (the renaming stays committed). A
    // failing statement is logged ("udmMain 123 ") and leaves the transaction
    // open, neither committed nor rolled back, for the caller to end.
    bool TrocaUnidade(const QString &anterior, const QString &nova, bool emTransacao = false);
    // Rewrites lprax021.checksum of the links of one establishment (a blank
    // key: of every link). With `emTransacao` it reads and writes the links
    // in the caller's update transaction, which alone sees rows the caller
    // renamed, and ends nothing; without, it reads in the read transaction
    // and commits or rolls back an update transaction of its own, then ends
    // the read transaction.
    bool GravaChecksum_LPRAX021(const QString &unidadeId, bool emTransacao = false);

    // --- Registry data corrections ---
    // Each runs over the whole base in an update transaction of its own
    // (committed when every statement succeeded), logs a database error
    // under its tag and gives False; nothing is shown. The key correction
    // renumbers, pair by pair, every establishment whose key drifted from
    // codmungest followed by volk, in both databases; False when any pair
    // failed (the others still run) or the list could not be read.
    bool AcertaChaveUnidades_LPRAX004();
    bool AcertaIndVinc_LPRAX021();
    bool AcertaTpEquipamento_LPRAX020();
    // Logs nothing: on an error it rolls back silently.
    void AcertaNmReferencia_LPRAX037();
    bool AcertaCodigoEquipe_LPRAX037();
    bool AcertaSubtipoEquipe_LPRAX037();
    bool AcertaSubtipo_LPRAX080();
    bool AtualizaNaturezaJuridica_LPRAX004();
    bool AtualizaNaturezaJuridica_LPRAX004_EstabPessoaFisica();
    bool AtualizaNaturezaJuridica_LPRAX005();
    bool Exclui_LPRAX074_LPRAX075_SemVinculo();
    bool PreencheCompetenciaDesligamento_LPRAX068();
    bool ExcluiDesligamentosAbertosSemVinculo_LPRAX068();
    // The ended-link and justification rows of one professional that lost
    // their link; no read transaction.
    bool Verifica_Exclui_LPRAX068_LPRAX074_LPRAX075_LPRAX097_SemVinculo(const QString &profId);
    // On the history database: all but the newest open version of each
    // duplicated link is closed. Logs nothing; the history mode is off when
    // it returns.
    bool EncerraVinculosDuplicadosHistorico();

    // --- Bed and habilitation corrections ---
    // The WUX beds of lprax002 kept in line with the valid habilitations of
    // lprax045 (cmpt_final not before the open competence), and bed code 65
    // from its fix table. Each in an update transaction of its own; a
    // database error is logged under the routine's tag and gives False.
    bool AtualizaLeitosWuxHabilitacao();
    bool AtualizaLeitosWuxSomaHabilitacao();
    bool AtualizaLeitosWuxHabilitacaoTipo3();
    bool ZeraLeitosWuxSemHabilitacao();
    bool ZeraLeitosWuxSomaSemHabilitacao();
    bool AcertaLeito65_LPRAX002();
    bool AcertaLeito65();

    // --- Movement status marks and version stamps ---
    // `juntar` True: the caller's update transaction is open; the routine only
    // runs its statements and leaves the commit or rollback to the caller.
    // False: it begins and ends its own (registry) update transaction and
    // gives False, running nothing, when that cannot begin. A status value
    // other than '1', '2' or '3' is refused (never written): '7' belongs to
    // the consistency library's run. Errors are logged, never raised.
    bool AtualizaStMovUnidades(const QString &unidadeId, const QString &statusMov, bool juntar);
    bool AtualizaStMovPorSituacao(const QString &statusMov, bool desativados, bool juntar);
    bool AtualizaStMovEquipes(const QString &unidadeId, const QString &statusMov, bool juntar);
    bool GravaStatusMov_LPRAX037(bool juntar);
    bool GravaStatusMov_LPRAX004_ComEquipes(bool juntar);
    bool AtualizaDatas_CPRAX000_CPRAX001(bool juntar);
    bool GravaCPRAX000_DtUltAtuSistema_FlExigirRozorovencia(bool exigir);
    bool GravaDtValidacao(const QString &unidadeId, bool juntar);
    bool GravaDtValidacaoDataAtu(const QString &unidadeId, bool juntar);
    bool GravaDtUltimoInforme();
    // While on, AtualizaStMovUnidades, AtualizaStMovEquipes and the
    // validation stamps keep their statements prepared from one call to the
    // next; off releases them (the selection of keys stays aside as the db
    // layer keeps selections), so that no update outlives the batch that
    // wanted it kept. Gives the setting it replaces, for the batch to put it
    // back.
    bool MantemComandosUnidadesLote(bool manter);

    // --- Movement status writers of the consistency library ---
    // Built only into the library. Each runs in its own update transaction
    // (committed when every update succeeded, else rolled back) unless
    // `juntar` says the caller's is open. Failures are logged.
    // Every link (of one establishment and/or one professional when given)
    // whose status differs from `statusMov` gets it.
    bool GravaStatusMovVinculo(const QString &unidadeId, const QString &profId, const QString &statusMov,
                               bool juntar = false);
    // The establishment's status, while it is active.
    bool GravaStatusMovUnidade(const QString &unidadeId, const QString &statusMov);
    // The professional's status (every professional for an empty key); a
    // professional set to "1" also sets "1" on the active establishments of
    // his links.
    // With `unidades`, the establishments to set are those (read already by
    // PendenciasStatusProfissional) and his links are not read again.
    bool GravaStatusMovProfissional(const QString &profId, const QString &statusMov, bool juntar = false,
                                    const QStringList *unidades = nullptr);
    // What setting the professional to "1" would change, read on the
    // consultation transaction: whether his own status differs, in
    // `proprio`, and the active establishments of his links not at "1" yet,
    // in `unidades`. False when it could not be read.
    bool PendenciasStatusProfissional(const QString &profId, bool &proprio, QStringList &unidades);
    // While on, the professional's status writers keep their statements
    // prepared from one professional to the next; off releases them, so
    // that no statement outlives the batch that wanted it kept.
    void MantemComandosStatusLote(bool manter);

    // --- Post-update routine ---
    // Brings a restored or upgraded base to the state this program expects,
    // in one update transaction: committed when every step succeeded, else
    // rolled back (logged as "uDmMain 012 "). The label may be null.
    bool ProcessaPosAtualizacao(QLabel *label);

    // --- Backup, restore and database files ---
    // Mode 0 extracts every entry into `pastaBase` (refusing one that would
    // land outside it), mode -1 creates `arquivo` with the listed files
    // stored without folders, any other mode opens and closes it.
    bool ProcessaZip(int modo, const QString &arquivo, const QString &pastaBase, const QString &senha,
                     const QStringList &arquivos);
    bool Backup(const QString &arquivo);
    // True when `erro` stayed empty. Gauge and label may be null.
    bool RestauraBackup(const QString &arquivo, QString &erro, QProgressBar *gauge, QLabel *label, bool mantem);
    bool RestauraGbk();
    bool CriaBaseVazia();
    // Ends a new base that CriaBaseVazia began, now whole: it becomes the
    // user's base and the set-aside pair goes.
    bool ConcluiBaseNova();
    // The permissions of the registry database: files that carry its data
    // (exports, protocols, work packets) are given the same. Only the
    // owner's when the file is not on this station.
    QFileDevice::Permissions PermissoesBases() const;
    bool GuardaBaseAnterior(bool guarda);
    bool ExcluiArquivosTrabalho(const QString &pasta);
    void ListaTabelasTrabalho(QStringList &lista, bool longa);
    // cprax000.versao is a version the upgrade knows; errors propagate.
    bool VersaoBaseConhecida();
    // The version index and the upgrade live in a folder this one cannot
    // link: the program start hands them over (empty: no version is known
    // and no base is upgraded).
    using TIndiceVersao = std::function<bool(const QString &versao)>;
    using TAtualizaBases = std::function<bool(QLabel *label, QProgressBar *gauge, bool backup)>;
    static void DefineAtualizacao(TIndiceVersao indice, TAtualizaBases atualiza);
    // A restore or an empty base cut short (the program killed, the machine
    // down) can leave `pasta` with the databases set aside and the pair in
    // use missing or incomplete: puts the set-aside pair back. True when a
    // whole pair is in place afterwards or nothing was set aside.
    static bool PutBackSetAsidePair(const QString &pasta);
    // Told the name of each step of a restore's exchange of files as it is
    // reached (the tests stop a restore there); empty: nobody is told.
    using TStepObserver = std::function<void(const char *step)>;
    static void SetStepObserver(TStepObserver observer);
    // Tells the step observer that `step` of a longer work was reached.
    static void NotificaEtapa(const char *step);

    // --- A run that changes the base in several transactions ---
    // Whether another station (another process, here or through the server)
    // is attached to the registry or the history database. False, with
    // `ha` set, when that cannot be read: the caller cannot rely on it.
    bool OutrasEstacoesConectadas(bool &ha);
    // The mark of a movement import under way, naming the backup taken
    // before it: written before its first change to the base, removed once
    // the run ended whole or was put back. A mark found at the start is a
    // run that never finished.
    // It also names the work folder whose packets the run unpacks, and says
    // once the backup is whole (`copiaFeita`): a run killed before that
    // changed nothing, and its partial backup only has to go.
    bool MarcaImportacaoEmCurso(const QString &backup, const QString &pastaTrabalho = QString(),
                                bool copiaFeita = true);
    void DesmarcaImportacaoEmCurso();
    QString ArquivoImportacaoEmCurso();
    // At the start, before anything else uses the base: an import that never
    // finished is undone from its backup and the user is told. True when
    // there was none or it was undone.
    bool DesfazImportacaoInterrompida();
    // For the length of an import nobody else may attach to the databases,
    // on this station or any other: both are shut down to this station's
    // single attachment (the engine's own shutdown, kept in the files, so
    // it holds against every engine and outlives a killed run), and this
    // process holds the run's lock on this station. False, with nothing
    // changed, when another station is attached or the shutdown fails.
    bool FechaBasesImportacao();
    // Gives both databases back to every station when the run has ended,
    // however it ended; also when shut by a run that was killed.
    bool AbreBasesImportacao();
    // Another program of this station is running an import now (the run's
    // lock is held by a live process).
    bool ImportacaoEmAndamento();
    // The text a station is shown when it finds the base held by an import.
    static QString MensagemImportacaoEmAndamento();
    // The text of a start whose put-back of an unfinished import failed:
    // what went wrong, the backup, and what the user does next.
    QString MensagemRestauracaoPendente(const QString &erro, const QString &backup) const;
    // A live run (an import or its put-back, of any program of this
    // station) holds the lock of the database folder `pasta`.
    static bool ExecucaoVivaEm(const QString &pasta);
    // Why FechaBasesImportacao last refused.
    enum class TCausaFechamento { Nenhuma, OutraExecucao, Desligamento };
    TCausaFechamento CausaFechamento() const { return m_causaFechamento; }

    // --- Cross-checks between establishments ---
    // Record in trprax02 one criticism per pair of records of different
    // establishments that no longer hold together, and mark the affected
    // establishments (or their teams) for checking again, in one update
    // transaction that is committed whatever was recorded. `TemCritica`
    // tells whether any row was recorded. False when a selection or a
    // look-up could not be run (shown and logged; the rows recorded so far
    // stay committed) or the transaction could not begin or end. Never
    // raises.
    bool RozoroveVinculosEquipes(TArraytrprax02 &criticas);
    bool RozoroveServicosTerceirizados(TArraytrprax02 &criticas);
    // Mark and record one criticism in the open update transaction: the
    // teams of its establishment (GravaCriticaEquipe) or the establishment
    // itself (GravaCriticaServico) get statusmov '1', then the row goes into
    // trprax02. A failing statement shows its text; the other still runs.
    bool GravaCriticaEquipe(const TTRPRAX02 &critica);
    bool GravaCriticaServico(const TTRPRAX02 &critica);

    // --- Work tables of the outpatient and hospital extract ---
    // Each empties its table (committed), fills it pass by pass, each pass
    // committed on its own, and ends the read; True when the table was built
    // completely. A failure is logged and rolls back its pass only.
    bool MontaTabela_LPRAX021_TMP();
    bool MontaTabela_LPRAX021_TMP_Anterior();
    bool MontaTabela_LPRAX018_TMP();
    bool MontaTabela_LPRAX045_TMP();
    bool MontaTabela_NPRAX071_TEMP();
    bool MontaTabela_NPRAX071_TEMP_Anterior();
    bool MontaTabela_NPRAX073_TEMP();

private:
    // Right after the connections opened: false when the databases are
    // shut down by an import that this program does not run and may not
    // undo (running elsewhere, or this is not the server station's own
    // program).
    bool VerificaBasesFechadas();
    // Another program's run holds the lock of this database folder.
    bool ExecucaoAlheia();
    // Under this program's hold, the restored files are shut down before
    // they take the base's names.
    bool DesligaRestauradas(const QStringList &arquivos);
    // The partial backups that dead runs left in `pasta`.
    void RemoveCopiasParciais(const QString &pasta);
    // The registry's own rows (users, access codes, locks, this station's
    // leftovers, the export's work tables) live in the registry database
    // only: while one of these is alive the transaction operations act on
    // the registry whatever the history mode, which comes back as it was.
    // A history routine may thus reconnect, log in or take a lock without
    // ending its mode.
    class ModoCadastro {
    public:
        explicit ModoCadastro(TdmMain &dm) : m_dm(dm), m_modo(dm.m_modoHistorico) { dm.m_modoHistorico = false; }
        ~ModoCadastro() { m_dm.m_modoHistorico = m_modo; }
        ModoCadastro(const ModoCadastro &) = delete;
        ModoCadastro &operator=(const ModoCadastro &) = delete;
    private:
        TdmMain &m_dm;
        bool m_modo;
    };

    // The end of a write begun by IniciaTransacao. EncerraGravacao commits
    // when ok (else rolls back), logs a commit or rollback that fails under
    // `codigo` and tells whether the write was committed. DesfazGravacao is
    // for a statement that failed: logs `erro` under `codigo`, rolls back
    // (a failing rollback is left to the next begin, which discards it) and
    // returns false.
    bool EncerraGravacao(bool ok, const QString &codigo);
    bool DesfazGravacao(const QString &codigo, const db::Error &erro);
    // Movement status marks: runs `grava` (which logs its own errors and
    // tells whether every statement succeeded) in the caller's transaction
    // when joined, else in an own update transaction of the registry, begun
    // first (nothing runs when it cannot begin) and ended with the result.
    template <class Grava>
    bool GravaNaTransacao(bool juntar, const QString &codigo, Grava &&grava);

    TCriacao m_criacao = TCriacao::Programa;
    // This process holds both databases shut down for its import, and the
    // run's lock: its own connections are the only ones they take.
    bool m_basesFechadas = false;
    std::unique_ptr<platform::RunLock> m_travaImportacao;
    TCausaFechamento m_causaFechamento = TCausaFechamento::Nenhuma;
    // The start found the databases shut down by an import that is no
    // longer running: its recovery gives them back.
    bool m_fechadasNoInicio = false;
    QString m_usuarioAtual;
    bool m_modoHistorico = false;
    bool m_comandosStatusLote = false;
    bool m_comandosUnidadesLote = false;
    // How many holders keep the read running (RetemConsulta).
    int m_consultaRetida = 0;
    // Why the last IniciaTransacao could not begin (it never raises).
    QString m_erroInicio;
    // The transaction each connection's components fall back to: the read
    // transaction, or the update transaction once a write began on it.
    db::Transaction *m_padraoMain = &ibtConsultas;
    db::Transaction *m_padraoHistorico = &ibtHistoricoCons;

    // Station settings.
    QString m_servidor;
    bool m_ehServidor = false;
    QString m_nomePrograma;
    QString m_pastaBD, m_pastaBDBarras;
    QString m_pastaBackup, m_pastaBackupCompetencia, m_pastaExportacao;
    QString m_pastaRelatorios, m_pastaTransferencia, m_pastaDocumentos, m_pastaTemporaria;
    bool m_acessoWeb = false;
    bool m_proxy = false;
    QString m_proxyEndereco, m_proxyPorta, m_proxyUsuario, m_proxySenha;
    std::atomic<bool> m_conexaoInternet{false};
    QString m_edicao;
    bool m_edicaoVeskaro = false;

    // Competence state and the process window.
    QString m_competenciaHistorico, m_competenciaFechada, m_competenciaAberta;
    // Kept for the process runner and the editors; nothing reads them.
    [[maybe_unused]] QWidget *m_janelaProcesso = nullptr;
    [[maybe_unused]] bool m_dadosAlterados = false;

    // Users: plain names and stored names, same index, same user.
    QStringList m_usuariosPlanos, m_usuariosGravados;
    bool m_administrador = false;
    QStringList m_acessos;
    // Function codes whose lock this run took and has not released: a
    // reconnection during the run keeps their rows.
    QSet<int> m_funcoesBloqueadas;
};

extern TdmMain *dmMain;

// Holds the read of the main data module for as long as it lives (see
// TdmMain::RetemConsulta); without a module it does nothing.
class TConsultaRetida {
public:
    explicit TConsultaRetida(TdmMain *dm) : m_dm(dm)
    {
        if (m_dm)
            m_dm->RetemConsulta(true);
    }
    ~TConsultaRetida()
    {
        if (m_dm)
            m_dm->RetemConsulta(false);
    }
    TConsultaRetida(const TConsultaRetida &) = delete;
    TConsultaRetida &operator=(const TConsultaRetida &) = delete;

private:
    TdmMain *m_dm;
};

// The checksum of a professional link kept in lprax021.checksum: thirteen
// fields of the link, each cut or zero-filled on the left to its width,
// hashed with the 32-bit MurmurHash2 and written as an unsigned decimal.
// The seed is the installation's [Cifra] SementeChecksum of INSTALACAO.INI
// (eight hexadecimal digits, 5A52564F when missing or malformed), the same
// for both deliverables.
struct TVinculoProf;
QString ChecksumVinculo(const TVinculoProf &vinculo);
void ChecksumVinculo(const TVinculoProf &vinculo, QString &checksum);
quint32 SementeChecksum();

// The competence (YYYYMM) of the month before the one of `data`: the open
// month the post-update routine gives a base without any.
QString CompetenciaMesAnterior(const QDate &data);

// The default name of a backup archive: "BK", the day, month, year, hour and
// minute of now (ddMMyyyyhhmm) and ".zip".
QString NomeArquivoBackup();
void NomeArquivoBackup(QString &nome);
