// The write data module, through which the registry is written. One
// instance (dmCadastros), created third by the program start, after the
// main and query data modules, and kept to the end of the run.
//
// Conventions of its writers:
// - A writer returns True when every statement succeeded.
// - A writer that may be called on its own has a join flag (EmTransacao).
//   Off, it begins the update transaction of the main data module itself
//   (IniciaTransacao) and ends it with its result; an empty user name means
//   that nobody is logged in or the transaction could not begin: nothing is
//   written and the result is False. On, it runs inside the caller's
//   transaction with the logged-in user and neither begins nor ends one.
// - A writer of one satellite row never begins a transaction.
// - Values reach the statements as parameters; each statement is prepared
//   once and kept for the rest of the run.
// - A failure is written to the error log as the writer's tag followed by
//   the error text, exactly as the tag is given (some have no trailing
//   blank), and the result becomes False.
#pragma once

#include "FbDatabase.h"
#include "uComputador.h"
#include "uDmConsultas.h"
#include "uTipos.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <span>

class TdmMain;

// The description of one table writer: its table, tag and columns with the
// value marks (defined with the writers).
template <class T> struct TabelaEscrita;

// What an editor tells when its save was refused because another station
// saved the same row after this one loaded it (%1: "deste estabelecimento",
// "deste profissional", "desta equipe").
inline const QString kRegistroDesatualizado =
    QStringLiteral("Gravação não efetuada.\rOs dados %1 foram alterados em outra estação depois de carregados "
                   "nesta. Carregue-os novamente antes de gravar.");

class TDmCadastros {
public:
    // Binds the queries to the registry database of the main data module
    // (the global one unless given) and runs DataModuleCreate.
    TDmCadastros();
    explicit TDmCadastros(TdmMain &main);
    ~TDmCadastros();
    TDmCadastros(const TDmCadastros &) = delete;
    TDmCadastros &operator=(const TDmCadastros &) = delete;

    // --- Creation and destruction: the establishment-key list ---
    void DataModuleCreate();
    void DataModuleDestroy();

    // Queries of the module: the first two on the update transaction
    // ibtUpdates, the third on the read transaction ibtConsultas, all on the
    // registry database.
    db::Query qryUpdate1, qryUpdate2, qryConsulta1;
    // The establishments whose links the professional save wrote; the
    // establishment save empties it.
    std::unique_ptr<QStringList> ListaUnidadeId;

    // --- Establishment ---
    // Mode 1 inserts, 2 rewrites (under the earlier key when it is given),
    // 3 deletes the establishment with every satellite row. ItensExcluidos
    // (may be null) are the satellite rows the user removed, journalled in
    // the history database before a rewrite; GravaLprax035 is passed to the
    // deletion; SemInfoExclusao skips the establishment's exclusion entry.
    // A rewrite or deletion of an establishment that another user, or this
    // user on another station, holds in use is refused: nothing is written,
    // the result is false and UsuarioEmUso/EstacaoEmUso name the holder
    // until the next save (both empty after any other outcome).
    bool GravaDadosEstabelecimento(int Modo, TEstabelecimento Estabelecimento, bool EmTransacao,
                                   const QList<TInfoExclusao> *ItensExcluidos, bool GravaLprax035,
                                   const QString &UnidadeIdAnterior, bool SemInfoExclusao);
    const QString &UsuarioEmUso() const { return m_usuarioEmUso; }
    const QString &EstacaoEmUso() const { return m_estacaoEmUso; }
    // The satellite tables that a rewrite of an establishment empties before
    // it writes the lists again, in the order it empties them; the only
    // tables that the emptying by establishment key may name.
    static std::span<const char *const> TabelasEsvaziadas();
    // The 31-character key of an establishment without registry number:
    // state letters, station key, zeros and the first free number after the
    // count of establishments. Inside the update transaction when one is
    // active, so that keys written there count.
    QString NovoUnidadeId();
    // The coordinates of the establishment, in a transaction of its own;
    // neither statusmov nor data_atu nor usuario change. `selo`, when given,
    // is the stamp of the editor's record: it follows the row's when the
    // row was as the record loaded it, so that the editor's own change is
    // not held against its next save.
    bool GravaDadosGeolocalizacao(const QString &unidade_id, const QString &nu_latitude,
                                  const QString &nu_longitude, const QString &dt_atu_geo,
                                  const QString &no_usuario_geo, QString *selo = nullptr);

    // --- Satellite writers: one row from one element, inside the save ---
    bool GravaInfoAtendPrestado(TAtendimentoPrestado Info);
    bool GravaInfoGestao(TGestao Info);
    bool GravaInfoContaCorrente(TContaCorrente Info);
    bool GravaInfoInfraEstrutura(TInfraEstrutura Info);
    bool GravaInfoRepresentanteLegal(TRepresentanteLegal Info);
    bool GravaInfoInstFisAssist(TInstFisAssist Info);
    bool GravaInfoSrvApoio(TSrvApoio Info);
    bool GravaInfoSrvEsp(TSrvEspecializado Info);
    bool GravaInfoComissao(TComissao Info);
    bool GravaInfoEquipamento(TEquipamento Info);
    bool GravaInfoRejeito(TRejeito Info);
    bool GravaInfoLeito(TLeito Info);
    // Writes nothing (and succeeds) unless the trimmed coop_id has 7 characters.
    bool GravaInfoCooperativa(TCooperativa Info);
    bool GravaInfoDialise(TDialise Info);
    bool GravaInfoSrvRef(TSrvReferenciado Info);
    bool GravaInfoQuimioRadio(TQuimioterapia Info);
    bool GravaInfoHemoterapia(THemoterapia Info);
    bool GravaInfoResidenciaTerapeutica(TResidenciaTerapeutica Info);
    bool GravaInfoProfResTerap(TProfResTerap Info);
    bool GravaInfoUnidadeAcolhimento(TUnidadeAcolhimento Info);
    bool GravaInfoUnidRegionalAcolhimento(TUnidRegional_Unid_Acol Info);
    // The module row, then one row per regional unit; the first failure stops.
    bool GravaInfoAtencaoPsicossocial(TAtencaoPsicossocial Info);
    bool GravaInfoRegimeResidencial(TRegimeResidencial Info);
    bool GravaInfoContrato(TContrato Info);
    bool GravaInfoEnderecoComplementar(TEnderecoComplementar Info);
    bool GravaInfoOrganizacaoParceira(TOrganizacaoParceira Info);
    bool GravaInfoPontoTelessaude(TPontoTelessaude Info);
    bool GravaInfoAldeiaPoloBase(TAldeiaPoloBase Info);
    bool GravaInfoRegraContratual(TRegraContratual Info);
    bool GravaInfoIncentivo(TIncentivos Info);
    bool GravaInfoGestaoMetas(TGestaoMetas Info);
    bool GravaInfoHabilitacao(THabilitacao Info);
    bool GravaInfoAdesao(TAdesao Info);
    bool GravaInfoSubTipoUnidade(TSubTipoUnidade Info);
    bool GravaInfoCentralRegulacao(TCentralRegulacao Info);
    bool GravaInfoSamu(TSamu Info);
    bool GravaInfoAvaliacao(TAvaliacao Info);
    bool GravaInfoHorarioFuncionamento(THorarioFuncionamento Info);

    // The three service modules have content (their rows are written only then).
    static bool TemDadosDialise(const TDialise &Dialise);
    static bool TemDadosQuimioterapia(const TQuimioterapia &Quimioterapia);
    static bool TemDadosHemoterapia(const THemoterapia &Hemoterapia);

    // --- User-operation log ---
    // One HistoricoOpUsuario row from the entry: tpOp and today's date plain,
    // the six texts enciphered. With EmTransacao inside the caller's update
    // transaction; failures are logged "uDmCadastros 0029 ".
    bool GravaHistoricoOpUsuario(const TOpUsuario &OpUsuario, bool EmTransacao);

    // --- Professionals and their links ---
    // Mode 1 inserts, 2 rewrites (under prof_idNovo when it differs from
    // prof_id), 3 deletes the professional with his links. Importacao skips
    // the link rewrite; GravaStatus stores status '1'; ListaExclusoes (may be
    // null) are the link rows the user removed, journalled first.
    bool GravaDadosProfissional(int Modo, TProfissional Profissional, bool EmTransacao, bool Importacao,
                                bool GravaStatus, const QList<TInfoExclusao> *ListaExclusoes);
    // The professional editor's save: the change of a link's code and flag
    // in the modules that copy it (when Cascata is given) and the
    // professional with his links and the journal of the removed ones
    // (GravaDadosProfissional), all in one update transaction, so that a
    // failure leaves the base as it was.
    struct TCascataVinculo {
        QString unidade_id, prof_id, cod_cbo, ind_vinc_atual, ind_vinc_novo, tp_atual, tp_novo;
    };
    bool GravaProfissionalEditor(int Modo, const TProfissional &Profissional,
                                 const QList<TInfoExclusao> *ListaExclusoes, const TCascataVinculo *Cascata);
    // One lprax021 row inserted (GravaDadosVinculoProf) or updated
    // (AlteraDadosVinculoProf); SemAtualizacoes skips the entry-date row and
    // the establishment and team marks.
    bool GravaDadosVinculoProf(TVinculoProf Vinculo, bool EmTransacao, bool SemAtualizacoes, bool GravaStatus);
    bool AlteraDadosVinculoProf(TVinculoProf Vinculo, bool EmTransacao, bool SemAtualizacoes, bool GravaStatus);
    // The open lprax068 row of a link: mode 1 inserts it, 2 updates it.
    // Inside the caller's transaction.
    bool GravaInfoDt_EntradaVinculo(int Modo, TVinculoProf Vinculo);
    // An ended period of a link (lprax068): the open row becomes it, or a
    // new row (always when Importacao). Inside the caller's transaction.
    bool GravaDadosVinculoDesligProf(bool Importacao, TVinculoDesligProf Desligamento);

    // --- Justifications of a professional's links ---
    // lprax074 and its log lprax075 in transactions of their own, stamped
    // with the manager row and the current user; the Imp variants store the
    // record as received inside the caller's transaction.
    // With EmTransacao inside the caller's update transaction.
    bool GravaDadosJustificativaProf(TJustificativaProf Justificativa, bool EmTransacao = false);
    bool GravaDadosLOGJustificativaProf(TJustificativaProf Justificativa, bool EmTransacao = false);
    // The justification and, with GravaLog, its log row in one update
    // transaction: neither is kept without the other.
    bool GravaJustificativaProfComLog(TJustificativaProf Justificativa, bool GravaLog);
    bool GravaDadosJustificativaProfImp(TJustificativaProf Justificativa);
    bool GravaDadosLOGJustificativaProfImp(TJustificativaProf Justificativa);
    // lprax097: a link kept that should have been ended.
    bool GravaDadosJustificativa_NaoDesligVincProf(TJustificativa_NaoDesligVincProf Justificativa,
                                                    bool EmTransacao);

    // --- Link-field changes, bulk updates and small writers ---
    // A link's ind_vinc and tp_wux_nao_wux changed in every table that
    // copies the link, its checksum rewritten and the establishment marked
    // changed, in one transaction of its own.
    // With EmTransacao inside the caller's update transaction.
    bool AlteraCampos_Vinculacao_TpWuxNaoWux(const QString &UnidadeId, const QString &ProfId,
                                             const QString &CodCbo, const QString &IndVincAtual,
                                             const QString &IndVincNovo, const QString &TpAtual,
                                             const QString &TpNovo, bool EmTransacao = false);
    bool Atualiza_CNS_NomeProf(const QString &ProfId, const QString &CodCns, const QString &NomeProf,
                               const QString &StNmProfCadwux, const QString &StCnsCorrigido);
    bool ZeraIndGestor();
    bool PreencheNomeProfVazio();
    bool GravaCprax000_FL_LEU_MSG_VERSAO();
    // One more reference-base update through the web on this station; a
    // counter that cannot be read leaves it as it was (False).
    bool IncrementaAtualizacoesWeb();
    bool GravaDadosContratoAdm(THistoricoContratos Contrato);
    // Replaces every stored contract of the company by the given list, in
    // one update transaction: all or nothing (each row as
    // GravaDadosContratoAdm writes it, with its establishment's validation
    // date).
    bool GravaContratosEmpresa(const QString &NuCnpjAdm, const QList<THistoricoContratos> &Contratos);
    bool GravaDadosTPRAX002(TTPRAX002 Consulta, bool EmTransacao);

    // --- Manager, station, bank and agency ---
    // The administrator user (committed on its own first), then the manager
    // row and, on an empty history, the first competence.
    bool GravaDadosGestor(TGestor Gestor, int Modo);
    bool GravaDadosLPRAX000(TComputador Computador, TGestor Gestor, bool Importacao);
    // Operation 1 include, 2 alter, 3 delete; any other fails.
    bool GravaDadosBanco(int Operacao, TBanco Banco, bool EmTransacao);
    bool GravaDadosAgencia(int Operacao, TAgencia Agencia, bool EmTransacao);

    // --- Care teams and their sub-tables ---
    // Mode 1 inserts under a new seq_equipe (handed back in NovaSeqEquipe),
    // 2 rewrites the team loaded under CodMun/CodArea/SeqEquipe under the
    // record's key, 3 deletes it with its eight sub-tables; the team's
    // establishment (and UnidadeIdAnterior when given) is stamped changed.
    // Always in an update transaction of its own.
    bool GravaDadosEquipe(int Modo, QString CodMun, QString CodArea, QString SeqEquipe, QString &NovaSeqEquipe,
                          TEquipe Equipe);
    // The movement import: one row each, in a transaction of its own. The
    // two with a mode write only in mode 1.
    bool GravaDadosEquipeImp(TEquipe Equipe);
    bool GravaDadosProfEquipeImp(TProfEquipe ProfEquipe);
    bool GravaDadosVincESF_NASFImp(TVincESF_NASF Vinculo);
    bool GravaDadosVincNASF_Acad_SaudeImp(TVincNASF_Acad_Saude Vinculo);
    bool GravaDadosCHDiferenciadaImp(int Modo, TVolkCHDiferenciada CHDiferenciada);
    bool GravaDadosAtendCompProfImp(int Modo, TVolkAtendCompProf AtendComp);
    bool GravaDadosMunAtendidoImp(TMunAtendido MunAtendido);
    bool GravaDadosUnidadeApoioImp(TUnidadeApoio UnidadeApoio);
    bool GravaDadosEmbarcacaoApoioImp(TEmbarcacaoApoio EmbarcacaoApoio);

    // --- Maintainers, territorial views, segments, areas, exclusion journal rows ---
    // lprax005: mode 1 inserts, 2 updates (moving the establishments to a
    // changed key when one of them is active), 3 journals and deletes; every
    // establishment of the new key is stamped changed.
    bool GravaDadosMantenedora(int Modo, TMantenedora Mantenedora, bool EmTransacao);
    // gprax001 with its members gprax002: a view is replaced whole; cod_visao
    // 0 or less takes a new code. Mode 3 only deletes.
    bool GravaDadosMapTerritorial(int Modo, TMapTerritorial MapTerritorial);
    bool GravaDadosSegmento(int Modo, TSegmento Segmento);
    // Mode 2 updates the area loaded under CodMunAnterior/CodAreaAnterior;
    // AtualizaNomeEquipes gives its teams of the area team types its name.
    bool GravaDadosArea(int Modo, QString CodMunAnterior, QString CodAreaAnterior, bool AtualizaNomeEquipes,
                        TArea Area);
    // lprax035: mode 1 inserts, 2 updates the row of the same four key texts.
    bool GravaDadosLPRAX035(int Modo, TInfoLprax035 InfoLprax035, bool EmTransacao);

    // The column whose text the last table write refused, and the character
    // the database cannot hold (the write rolled back): empty when the last
    // write was not refused for its text.
    QString CampoRecusado() const { return m_campoRecusado; }
    QString CaractereRecusado() const { return m_caractereRecusado; }
    // The last save of an establishment, a professional or a team was
    // refused because its record was loaded before the stored row last
    // changed (another station saved it meanwhile); nothing was written.
    bool RegistroDesatualizado() const { return m_registroDesatualizado; }
    // The stamp of the row the last such save wrote: the record the editor
    // keeps takes it, so that its next save is not held against itself.
    const QString &SeloGravado() const { return m_seloGravado; }

private:
    bool m_registroDesatualizado = false;
    QString m_seloGravado;
    using TChaveRegistro = QList<std::pair<const char *, QString>>;
    // The stamp of the stored row of `tabela` under `chave` with the rows a
    // save of it rewrites (uSeloRegistro), or of the row alone with
    // `soRegistro`, read on the update transaction (the row locked with
    // `bloqueia`); empty when there is no row. Raises db::Error.
    QString SeloArmazenado(const char *tabela, const TChaveRegistro &chave, bool bloqueia, bool soRegistro = false);
    // Starts a save: true (logged, RegistroDesatualizado set) when, with `confere`, the record's stamp
    // `selo` is not the stored one, whose row is locked until the save ends; a record without a stamp is
    // never held back, one with its row's alone (from a loader no save follows) is compared on its row,
    // as with `soRegistro` (see SeloArmazenado).
    bool AlteradoDepoisDeLido(bool confere, const char *tabela, const TChaveRegistro &chave, const QString &selo,
                              bool soRegistro = false);
    // Ends a save that went through: the stamp as written.
    void GuardaSeloGravado(const char *tabela, const TChaveRegistro &chave, bool soRegistro = false);
    // The holder of the in-use mark that refused the last establishment save.
    QString m_usuarioEmUso, m_estacaoEmUso;
    bool EstabelecimentoEmUsoPorOutro(const QString &unidadeId, const QString &volk, const QString &usuario);
    // The frame of a writer with a join flag: the user name and, when the
    // writer begins the transaction itself, its end.
    class Gravacao {
    public:
        Gravacao(TdmMain &main, bool emTransacao);
        Gravacao(const Gravacao &) = delete;
        Gravacao &operator=(const Gravacao &) = delete;
        const QString &usuario() const { return m_usuario; }
        // False (and nothing may be written) when the user name is empty.
        bool iniciada() const { return !m_usuario.isEmpty(); }
        // Ends a transaction of its own with the result (a failing commit is
        // logged under the tag and gives False); joined, returns ok.
        bool encerra(bool ok, const QString &tag);
    private:
        TdmMain &m_main;
        bool m_propria;
        QString m_usuario;
    };

    // One statement of the module, prepared on first use and kept.
    struct Instrucao;
    Instrucao &instrucao(const void *chave);
    // The shared body of the table writers (uDmCadastrosEscrita.h).
    template <class T> bool GravaTabela(const TabelaEscrita<T> &tabela, const T &elemento,
                                        const QString &chaveAnterior = QString());
    bool ExecutaEscrita(Instrucao &instrucao, const QStringList &textos, const QString &chaveAnterior);
    // The statement of that text on the update transaction, prepared on its
    // first use and kept; the caller sets its parameters and runs it.
    db::Query &comando(const QString &sql);
    // A write of one statement with one text parameter in an own update
    // transaction, logged under `tag` when it fails.
    bool GravaUmaInstrucao(const QString &tag, const QString &sql, const char *parametro, const QString &valor);
    void ligaInstrucao(db::Query &q, db::Transaction &tr);

    // The latest competence of volkhist (YYYYMM), read in the update transaction.
    QString CompetenciaAtual();
    bool EsvaziaSatelites(const QString &unidade_id);
    bool GravaSatelites(TEstabelecimento &e, const QString &chaveAnterior);

    TdmMain &m_main;
    QString m_campoRecusado;
    QString m_caractereRecusado;
    std::map<const void *, std::unique_ptr<Instrucao>> m_instrucoes;
    std::map<QString, std::unique_ptr<db::Query>> m_comandos;
};

extern TDmCadastros *dmCadastros;
