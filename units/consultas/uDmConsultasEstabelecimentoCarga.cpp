// Establishments: the whole-establishment loaders (by key, and one after
// another from the report cursor with the lists of one module), the counts
// that size the satellite lists, and the satellite loaders of contracts,
// legal representatives, municipal habilitations, partner organisations,
// telehealth points, regulation centres and mobile units.
//
// One establishment is read at a time, by constant statements with the key
// as a parameter; each statement is prepared once and kept (Comando) until
// the history switch binds its component to the other database.
#include "uDmConsultas.h"

#include "uDmConsultasLeitura.h"

#include "uDmMain.h"
#include "uSeloRegistro.h"

#include <QTime>

using consultas::MesAno;
using consultas::Texto;

namespace {

// The counted tables, in the order of TInfoUnidade, with the extra
// condition of the lists that share a table (constant texts).
struct Contagem {
    // Pointer to the member of TInfoUnidade that receives the count. CarregaInfoUnidade applies it
    // as info.*c.campo, so one loop can fill differently named fields.
    int TInfoUnidade::*campo;
    const char *tabela;
    // Either empty or a text that begins with " and" and uses the alias a, because it is pasted
    // straight after ":unidade_id" in the count statement.
    const char *condicao;
};

// A row here only produces a number. A list also needs its dimensiona line in CarregaInfoUnidade,
// or it stays empty and its loader returns without reading. Where two rows name the same table, as
// with lprax019 and lprax053, their conditions must not overlap and must select the same rows as
// the loader of each list; otherwise the list size and the rows read disagree.
const Contagem kContagens[] = {
    {&TInfoUnidade::QtdAtendimentoPrestado, "lprax006", ""},
    {&TInfoUnidade::QtdGestao, "lprax007", ""},
    {&TInfoUnidade::QtdInstFisAssist, "lprax015", ""},
    {&TInfoUnidade::QtdSrvApoio, "lprax009", ""},
    {&TInfoUnidade::QtdSrvEspecializado, "lprax032", ""},
    {&TInfoUnidade::QtdComissao, "lprax014", ""},
    {&TInfoUnidade::QtdEquipamento, "lprax020", ""},
    {&TInfoUnidade::QtdRejeito, "lprax008", ""},
    {&TInfoUnidade::QtdLeito, "lprax002", ""},
    {&TInfoUnidade::QtdCooperativa, "lprax034", ""},
    {&TInfoUnidade::QtdResidenciaTerapeutica, "lprax039", ""},
    {&TInfoUnidade::QtdProfResTerap, "lprax047", ""},
    {&TInfoUnidade::QtdUnidadeAcolhimento, "lprax082", ""},
    {&TInfoUnidade::QtdUnidRegionalAcolhimento, "lprax083", ""},
    {&TInfoUnidade::QtdAtencaoPsicossocial, "lprax084", ""},
    {&TInfoUnidade::QtdRegimeResidencial, "lprax086", ""},
    {&TInfoUnidade::QtdContrato, "lprax066", ""},
    {&TInfoUnidade::QtdContaCorrente, "lprax058", ""},
    {&TInfoUnidade::QtdRepresentanteLegal, "lprax073", ""},
    {&TInfoUnidade::QtdEnderecoComplementar, "lprax056", ""},
    {&TInfoUnidade::QtdOrganizacaoParceira, "lprax079", ""},
    {&TInfoUnidade::QtdPontoTelessaude, "lprax078", ""},
    {&TInfoUnidade::QtdCentralRegulacao, "lprax080", ""},
    {&TInfoUnidade::QtdSamu, "lprax081", ""},
    {&TInfoUnidade::QtdAldeiaPoloBase, "lprax065", ""},
    {&TInfoUnidade::QtdSrvReferenciadoQuimio, "lprax019", " and a.indservcom = '2'"},
    {&TInfoUnidade::QtdSrvReferenciadoHemo, "lprax019", " and a.indservcom = '3'"},
    {&TInfoUnidade::QtdSrvReferenciadoDialise, "lprax019", " and a.indservcom = '1'"},
    {&TInfoUnidade::QtdRegraContratual, "lprax046", ""},
    {&TInfoUnidade::QtdGestaoMetas, "lprax051", ""},
    {&TInfoUnidade::QtdIncentivos81, "lprax053", " and a.co_integrawux like '81%'"},
    {&TInfoUnidade::QtdIncentivos82, "lprax053", " and a.co_integrawux like '82%'"},
    {&TInfoUnidade::QtdAdesao, "lprax072", ""},
    {&TInfoUnidade::QtdHabilitacao, "lprax045", ""},
    {&TInfoUnidade::QtdSubTipoUnidade, "lprax052", ""},
    {&TInfoUnidade::QtdAvaliacao, "lprax091", ""},
    {&TInfoUnidade::QtdEquipe, "lprax037", ""},
    {&TInfoUnidade::QtdHistoricoContratos, "lprax092", ""},
    {&TInfoUnidade::QtdInfraEstrutura, "lprax069", ""},
    {&TInfoUnidade::QtdHorarioFuncionamento, "lprax098", ""},
};

// The municipal habilitations are reference rows: the history database does
// not hold nprax065, so they are read from the registry whatever the mode.
const QString kSqlContaHabMunicipio =
    QStringLiteral("select count(*) as qtd from nprax065 a where a.cod_mun = :cod_mun");
// Same condition as the count above, so the list is sized for the rows this statement brings.
// There is no order by: the rows come in whatever order the database gives.
const QString kSqlHabMunicipio = QStringLiteral("select a.* from nprax065 a where a.cod_mun = :cod_mun");

} // namespace

// ---------------------------------------------------------------------------
// Counts

void TdmConsultas::CarregaInfoUnidade()
{
    // Works on the shared member Estabelecimento, so unidade_id and codmungest must already hold
    // the record being loaded. The satellite loaders depend on this method having run: an empty
    // list means to them that there is nothing to read.
    TEstabelecimento &e = Estabelecimento;
    TInfoUnidade info;
    info.unidade_id = e.unidade_id;
    // The same competence filter goes into each count of the loop and into the list statements, so
    // both see the same rows. AtribuiCompetenciaHistorico gives the filter its value after the key
    // is set.
    const QString filtro = FiltroCompetenciaHistorico(1);
    for (const Contagem &c : kContagens) {
        // All three texts go in through a single arg call, so the % inside like '81%' is inserted
        // as it is and not searched for place markers. For QtdSrvReferenciadoQuimio the result is
        // "select count(*) as qtd from lprax019 a where a.unidade_id = :unidade_id and
        // a.indservcom = '2'" followed by the filter.
        db::Query &q = Comando(qryConsultaRl1, QStringLiteral("select count(*) as qtd from %1 a where a.unidade_id = "
                                                              ":unidade_id%2%3")
                                                   .arg(QLatin1String(c.tabela), QLatin1String(c.condicao), filtro));
        q.setText(QStringLiteral("unidade_id"), e.unidade_id);
        AtribuiCompetenciaHistorico(q);
        q.open();
        // The dot of c.campo binds tighter than .*, so this reads as info.*(c.campo) and needs no
        // parentheses.
        info.*c.campo = q.asInt(0);
        q.close();
    }
    {
        // Over every competence, as the list is loaded.
        db::Query &q = ComandoCadastro(kSqlContaHabMunicipio);
        // Lives to the end of this block, so it is in place before the open and still there at the
        // close.
        LeituraDoChamador leitura(q);
        // The key here is the managing municipality, not the establishment: two establishments of
        // one municipality get the same count.
        q.setText(QStringLiteral("cod_mun"), e.codmungest);
        q.open();
        info.QtdHabilitacaoMunicipio = q.asInt(0);
        q.close();
    }
    // The counts are gathered in a local record and copied in one go. If a statement throws on the
    // way, e.InfoUnidade keeps its former numbers instead of a mixture.
    e.InfoUnidade = info;

    // Every list gets as many empty elements as its table has rows.
    auto dimensiona = [](auto &lista, int n) {
        // The clear matters: resize alone keeps the first n old elements. Going from 3 elements to
        // 2, both would still carry the values of the former load.
        lista.clear();
        lista.resize(n);
    };
    // These sizes steer the loaders: a list of size 0 saves its statement, and any other size is
    // the most rows that Preenche will store. The lists of a module that is not loaded stay at
    // this size with empty elements.
    dimensiona(e.AtendimentosPrestados, info.QtdAtendimentoPrestado);
    dimensiona(e.Gestoes, info.QtdGestao);
    dimensiona(e.InstalacoesFisicas, info.QtdInstFisAssist);
    dimensiona(e.ServicosApoio, info.QtdSrvApoio);
    dimensiona(e.ServicosEspecializados, info.QtdSrvEspecializado);
    dimensiona(e.Comissoes, info.QtdComissao);
    dimensiona(e.Equipamentos, info.QtdEquipamento);
    dimensiona(e.Rejeitos, info.QtdRejeito);
    dimensiona(e.SrvReferenciadosQuimio, info.QtdSrvReferenciadoQuimio);
    dimensiona(e.SrvReferenciadosHemo, info.QtdSrvReferenciadoHemo);
    dimensiona(e.SrvReferenciadosDialise, info.QtdSrvReferenciadoDialise);
    dimensiona(e.Leitos, info.QtdLeito);
    dimensiona(e.Cooperativas, info.QtdCooperativa);
    dimensiona(e.ResidenciasTerapeuticas, info.QtdResidenciaTerapeutica);
    dimensiona(e.ProfResTerap, info.QtdProfResTerap);
    dimensiona(e.Contratos, info.QtdContrato);
    dimensiona(e.ContasCorrentes, info.QtdContaCorrente);
    dimensiona(e.InfraEstrutura, info.QtdInfraEstrutura);
    dimensiona(e.HorariosFuncionamento, info.QtdHorarioFuncionamento);
    dimensiona(e.RepresentantesLegais, info.QtdRepresentanteLegal);
    dimensiona(e.Habilitacoes, info.QtdHabilitacao);
    dimensiona(e.RegrasContratuais, info.QtdRegraContratual);
    dimensiona(e.Incentivos81, info.QtdIncentivos81);
    dimensiona(e.Incentivos82, info.QtdIncentivos82);
    dimensiona(e.Adesoes, info.QtdAdesao);
    dimensiona(e.GestoesMetas, info.QtdGestaoMetas);
    dimensiona(e.SubTiposUnidade, info.QtdSubTipoUnidade);
    dimensiona(e.EnderecosComplementares, info.QtdEnderecoComplementar);
    dimensiona(e.PontosTelessaude, info.QtdPontoTelessaude);
    dimensiona(e.OrganizacoesParceiras, info.QtdOrganizacaoParceira);
    dimensiona(e.CentraisRegulacao, info.QtdCentralRegulacao);
    dimensiona(e.Samu, info.QtdSamu);
    dimensiona(e.AldeiasPoloBase, info.QtdAldeiaPoloBase);
    dimensiona(e.HabilitacoesMunicipio, info.QtdHabilitacaoMunicipio);
    dimensiona(e.UnidadesAcolhimento, info.QtdUnidadeAcolhimento);
    dimensiona(e.UnidRegionaisAcolhimento, info.QtdUnidRegionalAcolhimento);
    dimensiona(e.AtencaoPsicossocial, info.QtdAtencaoPsicossocial);
    dimensiona(e.RegimeResidencial, info.QtdRegimeResidencial);
    dimensiona(e.Avaliacoes, info.QtdAvaliacao);
    dimensiona(e.Equipes, info.QtdEquipe);
    dimensiona(e.HistoricoContratos, info.QtdHistoricoContratos);
}

// ---------------------------------------------------------------------------
// The stamp of a record a save may follow

QString TdmConsultas::SeloParaGravacao(const QString &seloRegistro, const char *tabela,
                                       const QList<std::pair<const char *, QString>> &chave)
{
    // An empty competence means that the current registry is being read. With a history competence
    // chosen, or without a stamp to extend, the stamp goes back unchanged and no statement is run.
    QString competencia;
    m_main.RetornaCompetenciaHistorico(competencia);
    if (seloRegistro.isEmpty() || !competencia.isEmpty())
        return seloRegistro;
    try {
        LeituraDoChamador leitura(qryConsultaRlMain);
        // SeloComReescritas gets its statements through the lambda, which hands out a prepared
        // registry command for whatever text it is given. It therefore needs no knowledge of the
        // query components of this class.
        return SeloComReescritas(seloRegistro, tabela, chave,
                                 [this](const QString &sql) -> db::Query & { return ComandoCadastro(sql); });
    } catch (const db::Error &e) {
        // The error stops here and is only logged, so the establishment still loads. The stamp
        // returned is then joined with "-" in place of what the rewritten tables would have added.
        RegistraErro("SeloParaGravacao", 1, e.message());
        return SeloJunta(seloRegistro, QStringLiteral("-"));
    }
}

// ---------------------------------------------------------------------------
// Load by key

TEstabelecimento TdmConsultas::BuscaEstabelecimento(const QString &unidadeId)
{
    // Mode 0 is a plain reading: no in-use mark is tried and the stamp is not extended to the
    // satellite tables. The false makes the loader begin and end the read itself.
    return CarregaEstabelecimentoPorId(unidadeId, 0, false);
}

// Finds the row, sizes the lists from the counts, runs the satellite loaders and, for modes 2 and
// 3, tries the in-use mark. The result is a copy of the member Estabelecimento, which keeps the
// same values until the next load. The caller must test unidade_id: it is empty when no row was
// found and also when the mark failed without a known holder.
TEstabelecimento TdmConsultas::CarregaEstabelecimentoPorId(const QString &unidadeId, int modo, bool transacaoAberta)
{
    // Without this, a key that is not found would leave the former establishment in place, and the
    // loaders below would read its satellites again.
    LimpaEstabelecimento(Estabelecimento);
    // With transacaoAberta the read belongs to the caller: it is neither begun here nor ended
    // below, so a caller can load several establishments within one read.
    if (!transacaoAberta)
        m_main.ReiniciaConsulta(true);
    {
        db::Query &q = Comando(qryConsulta1, QStringLiteral("select * from lprax004 a where a.unidade_id = :unidade_id") +
                                                 FiltroCompetenciaHistorico(1));
        q.setText(QStringLiteral("unidade_id"), unidadeId);
        AtribuiCompetenciaHistorico(q);
        q.open();
        if (!q.eof()) {
            // Replaces the whole record, so the stamp and the list sizes have to come after it;
            // set earlier, they would be overwritten.
            Estabelecimento = LeEstabelecimento(TCampos(q));
            Estabelecimento.selo = SeloRegistro(q, "lprax004");
            // Altered or deleted, the record may be saved: its stamp covers
            // the satellite tables the save rewrites.
            if (modo == 2 || modo == 3)
                Estabelecimento.selo = SeloParaGravacao(Estabelecimento.selo, "lprax004",
                                                        {{"unidade_id", Estabelecimento.unidade_id}});
            // Runs while the row's query is still open on qryConsulta1; the establishment counts
            // use qryConsultaRl1, so the two do not disturb each other. It is called only when a
            // row was found, so after a miss the lists stay as LimpaEstabelecimento left them.
            CarregaInfoUnidade();
        }
        q.close();
    }
    // The loaders take no arguments: key and list sizes come from Estabelecimento, which is why
    // they follow CarregaInfoUnidade. After a miss unidade_id is empty, and those built with
    // CARREGA_LISTA return at once.
    CarregaContasCorrentes();
    CarregaInfraEstrutura();
    CarregaHorariosFuncionamento();
    CarregaRepresentantesLegais();
    CarregaAtendimentosPrestados();
    CarregaGestoes();
    CarregaInstalacoesFisicas();
    CarregaServicosApoio();
    CarregaServicosEspecializados();
    CarregaComissoes();
    CarregaEquipamentos();
    CarregaRejeitos();
    CarregaQuimioterapia();
    CarregaHemoterapia();
    CarregaDialise();
    CarregaLeitos();
    CarregaCooperativas();
    CarregaMantenedoraEstab();
    CarregaResidenciasTerapeuticas();
    CarregaProfResTerapEstabelecimento();
    CarregaUnidadesAcolhimento();
    CarregaUnidRegionaisAcolhimento();
    CarregaAtencaoPsicossocial();
    CarregaRegimeResidencial();
    CarregaContratos();
    CarregaEnderecosComplementares();
    CarregaOrganizacoesParceiras();
    CarregaCentraisRegulacao();
    CarregaSamu();
    CarregaPontosTelessaude();
    CarregaAldeiasPoloBase();
    CarregaHabilitacoesMunicipio();
    CarregaHabilitacoes();
    CarregaRegrasContratuais();
    CarregaIncentivos81();
    CarregaIncentivos82();
    CarregaGestoesMetas();
    CarregaAdesoes();
    CarregaEquipesEstabelecimento();
    CarregaSubTiposUnidade();
    CarregaAvaliacoes();
    CarregaContratosAdm();
    if (!transacaoAberta)
        m_main.ReiniciaConsulta(false);

    // The in-use mark, for alteration and deletion: taken in one statement
    // only where nobody, or this same user on this same station, holds it.
    // A stored mark is tried too: only the mark routine can tell this
    // station's own mark (left by an editor that stopped) from the same
    // user's mark on another station. Taken, the record carries no holder;
    // held elsewhere, it carries the holder's name.
    TEstabelecimento &e = Estabelecimento;
    // An empty volk, as after a miss, skips the marking, because volk is the key the mark is taken
    // under.
    if ((modo == 2 || modo == 3) && !e.volk.isEmpty()) {
        QString detentor;
        // MarcaUsuarioEmUso is a callable that may be unset, hence the test before the call.
        // Unset, marcado is false and detentor empty, which ends in the second branch below.
        const bool marcado = MarcaUsuarioEmUso && MarcaUsuarioEmUso(e.volk, false, detentor);
        // There are three outcomes. Mark taken: the holder's name is emptied. Refused with a name:
        // the record comes back with that name, for the caller to report. Refused without a name:
        // unidade_id is emptied, so the caller sees the same as for a key that does not exist,
        // although the other fields are still filled.
        if (marcado)
            e.NmUsuarioEmUso.clear();
        else if (detentor.isEmpty())
            e.unidade_id.clear();
        else
            e.NmUsuarioEmUso = detentor;
    }
    return Estabelecimento;
}

// ---------------------------------------------------------------------------
// Report cursor

bool TdmConsultas::AbreRlEstabelecimentos(const QString &unidadeId, const QString &codMunGest,
                                          const QString &cnpjMant)
{
    // Active establishments (a null deactivation reason does not match).
    QString sql = QStringLiteral("select * from lprax004 a where a.nome_fanta is not null and "
                                 "a.cd_motivo_desab = ''");
    // An empty argument means no restriction, so its condition is left out instead of being
    // compared with an empty text. With codMunGest alone, the statement gains just " and
    // a.CodMunGest = :codmungest".
    if (!unidadeId.isEmpty())
        sql += QStringLiteral(" and a.Unidade_Id = :unidade_id");
    if (!codMunGest.isEmpty())
        sql += QStringLiteral(" and a.CodMunGest = :codmungest");
    if (!cnpjMant.isEmpty())
        sql += QStringLiteral(" and a.Cnpj_Mant = :cnpj_mant");
    // This order is the one in which CarregaEstabelecimento hands out the establishments.
    sql += QStringLiteral(" order by a.nome_fanta");
    // A read that cannot begin or a statement that fails is told apart
    // from an empty cursor (UltimaAberturaRlFalhou).
    return AbreCursorRl("AbreRlEstabelecimentos", qryConsultaRl0, LeituraRl::Propria, sql,
                        {{"unidade_id", unidadeId}, {"codmungest", codMunGest}, {"cnpj_mant", cnpjMant}});
}

// Meant for a loop after AbreRlEstabelecimentos: call it until the returned unidade_id is empty.
// That last call also ends the read, because of the true passed here.
TEstabelecimento TdmConsultas::ProximoEstabelecimentoRl(int modulo)
{
    return CarregaEstabelecimento(modulo, true);
}

// Takes the row the cursor stands on, loads what the module needs and then moves the cursor on.
// With two rows, the first two calls return them and the third returns an empty unidade_id. No
// in-use mark and no stamp are dealt with on this path.
TEstabelecimento TdmConsultas::CarregaEstabelecimento(int modulo, bool encerraTransacao)
{
    // Emptied first because the empty key is the end signal; the return below would otherwise
    // repeat the last establishment and the caller's loop would not stop.
    Estabelecimento.unidade_id.clear();
    if (!qryConsultaRl0.isOpen() || qryConsultaRl0.eof()) {
        // The other fields keep the last establishment's values.
        qryConsultaRl0.close();
        // Passing false leaves the read open after the last row, for a caller that still has
        // something to read in it.
        if (encerraTransacao)
            m_main.ReiniciaConsulta(false);
        return Estabelecimento;
    }
    // The row is copied out while the cursor stays open between calls. The satellite loaders must
    // therefore work on other components: closing or reusing qryConsultaRl0 would lose the
    // remaining establishments.
    Estabelecimento = LeEstabelecimento(TCampos(qryConsultaRl0));
    // Counts and sizes cover all the lists, whatever the module. For 1001230 only Leitos is
    // filled, while Equipamentos holds as many blank elements as InfoUnidade.QtdEquipamento says.
    CarregaInfoUnidade();
    // 1001001 makes each test below true; any other code loads just the groups compared with it,
    // so 1001170 reads dialysis alone. A code that matches nothing still returns the establishment
    // with its counts. Legal representatives, mobile units and municipal habilitations have no
    // branch here, so their lists stay blank even for 1001001.
    const bool todos = modulo == 1001001;
    auto modulo_ = [&](int codigo) { return todos || modulo == codigo; };
    if (modulo_(1001000)) {
        CarregaMantenedoraEstab();
        CarregaContasCorrentes();
        CarregaAtendimentosPrestados();
        CarregaGestoes();
        CarregaSubTiposUnidade();
    }
    if (modulo_(1001330)) {
        CarregaInstalacoesFisicas();
        CarregaServicosApoio();
        CarregaCooperativas();
        CarregaServicosEspecializados();
        CarregaComissoes();
    }
    if (modulo_(1001170))
        CarregaDialise();
    if (modulo_(1001190))
        CarregaHemoterapia();
    if (modulo_(1001210))
        CarregaQuimioterapia();
    if (modulo_(1001350)) {
        CarregaResidenciasTerapeuticas();
        CarregaProfResTerapEstabelecimento();
    }
    if (modulo_(1001580)) {
        CarregaUnidadesAcolhimento();
        CarregaUnidRegionaisAcolhimento();
    }
    if (modulo_(1001590))
        CarregaAtencaoPsicossocial();
    if (modulo_(1001600))
        CarregaRegimeResidencial();
    if (modulo_(1001500))
        CarregaContratos();
    if (modulo_(1001460))
        CarregaEnderecosComplementares();
    if (modulo_(1001530))
        CarregaOrganizacoesParceiras();
    if (modulo_(1001550))
        CarregaCentraisRegulacao();
    if (modulo_(1001540))
        CarregaPontosTelessaude();
    if (modulo_(1001230))
        CarregaLeitos();
    if (modulo_(1001250)) {
        CarregaEquipamentos();
        CarregaRejeitos();
    }
    // The specialised services belong to two modules, this one and 1001330, so a change to what
    // they need has to suit both.
    if (modulo_(1001270))
        CarregaServicosEspecializados();
    if (modulo_(1001950))
        CarregaHorariosFuncionamento();
    // Moves on last, once the whole establishment is loaded. If a loader throws before this point,
    // the cursor still stands on the same row and the next call takes it again.
    qryConsultaRl0.next();
    return Estabelecimento;
}

// ---------------------------------------------------------------------------
// Look-ups of the establishment editor

void TdmConsultas::BuscaNomeEstabTerceiro(const QString &volk, QString &nome)
{
    // The name stays empty when the text is too long, the read cannot begin, no row matches or the
    // statement fails; the caller cannot tell these apart, and only the last is logged here. "NAO
    // INFORMADO" has 13 characters, so it is turned away by the length test before a read is
    // begun.
    nome.clear();
    // The editor asks with what the user typed, or with "NAO INFORMADO": a
    // text longer than a registry number names no provider.
    if (volk.size() > 7 || !m_main.ReiniciaConsulta(true))
        return;
    db::Query &q = Comando(qryConsulta2, QStringLiteral("select nome_fanta from lprax061 where volk = :volk"));
    try {
        q.setText(QStringLiteral("volk"), volk);
        q.open();
        if (!q.eof())
            nome = q.asString(0).trimmed();
        q.close();
    } catch (const db::Error &e) {
        // Closed before anything else, so that the shared qryConsulta2 is free for its next use
        // after a failure too.
        q.close();
        nome.clear();
        RegistraErro("BuscaNomeEstabTerceiro", 1, e.message());
    }
    // Reached after success and after a caught error alike, so a read begun above is ended on both
    // paths.
    m_main.ReiniciaConsulta(false);
}

// Each entry is type, code and description joined without a separator: "1", "02" and "ABC" give
// "102ABC". Whoever takes an entry apart has to know the widths of the first two columns.
// Programmes without a description are left out.
void TdmConsultas::CarregaListaProgramas(const QString &codProg, const QString &tpProg, QStringList &lista)
{
    lista.clear();
    m_main.ReiniciaConsulta(true);
    QString sql = QStringLiteral("select tp_prog, cod_prog, descricao from nprax012 where descricao is not null");
    if (!tpProg.isEmpty())
        sql += QStringLiteral(" and tp_prog = :tp_prog");
    if (!codProg.isEmpty())
        sql += QStringLiteral(" and cod_prog = :cod_prog");
    sql += QStringLiteral(" order by descricao");
    db::Query &q = Comando(qryConsulta1, sql);
    // The parameters are set under the same tests that added them to the text, because a parameter
    // may be set only if the statement names it. Keep the two pairs of tests in step.
    if (!tpProg.isEmpty())
        q.setText(QStringLiteral("tp_prog"), tpProg);
    if (!codProg.isEmpty())
        q.setText(QStringLiteral("cod_prog"), codProg);
    q.open();
    for (; !q.eof(); q.next())
        lista << q.asString(0) + q.asString(1) + q.asString(2);
    q.close();
    m_main.ReiniciaConsulta(false);
}

// ---------------------------------------------------------------------------
// Satellite loaders

namespace {

// Fills the elements of the list that exist from the rows of the open
// query, in order; surplus rows are ignored, surplus elements stay as they
// are.
template <class Lista, class Leitor>
void Preenche(db::Query &q, Lista &lista, Leitor le)
{
    // Built once for the whole loop: it reads through q, so each q.next() puts the following row
    // before the reader.
    const TCampos dados(q);
    // Two limits work together. With 3 elements and 4 rows, the fourth row is not read; with 3
    // elements and 2 rows, the third element stays blank. A row added between count and reading
    // thus cannot write past the end of the list.
    for (qsizetype i = 0; i < lista.size() && !q.eof(); ++i, q.next()) {
        // A new item for each row, so a field that the reader does not set cannot carry over the
        // value of the row before.
        typename Lista::value_type item;
        le(dados, item);
        lista[i] = std::move(item);
    }
}

} // namespace

// Writes a whole loader method. lista and leitor are member names; tabela and ordem must be string
// literals, since they are joined to the statement at compile time. ordem begins with a space and
// comes after the competence filter, because the filter belongs to the where clause. The loader
// returns without a statement when there is no establishment or its count was zero, so
// CarregaInfoUnidade must have run before.
#define CARREGA_LISTA(rotina, lista, tabela, ordem, leitor)                                                           \
    void TdmConsultas::rotina()                                                                                       \
    {                                                                                                                 \
        TEstabelecimento &e = Estabelecimento;                                                                        \
        if (e.unidade_id.isEmpty() || e.lista.isEmpty())                                                              \
            return;                                                                                                   \
        db::Query &q = Comando(qryConsultaRl1, QStringLiteral("select a.* from " tabela                              \
                                                              " a where a.unidade_id = :unidade_id") +                \
                                                   FiltroCompetenciaHistorico(1) + QStringLiteral(ordem));            \
        q.setText(QStringLiteral("unidade_id"), e.unidade_id);                                                        \
        AtribuiCompetenciaHistorico(q);                                                                               \
        q.open();                                                                                                     \
        Preenche(q, e.lista, [this](const TCampos &d, auto &item) { leitor(d, item); });                              \
        q.close();                                                                                                    \
    }

// Expands to "select a.* from lprax066 a where a.unidade_id = :unidade_id", then the filter, then
// " order by a.nm_referencia". The uses with an empty order text leave the sequence of the rows to
// the database.
CARREGA_LISTA(CarregaContratos, Contratos, "lprax066", " order by a.nm_referencia", LeContrato)
CARREGA_LISTA(CarregaRepresentantesLegais, RepresentantesLegais, "lprax073", "", LeRepresentanteLegal)
CARREGA_LISTA(CarregaOrganizacoesParceiras, OrganizacoesParceiras, "lprax079", " order by a.nome",
              LeOrganizacaoParceira)
CARREGA_LISTA(CarregaPontosTelessaude, PontosTelessaude, "lprax078", " order by a.nome_fanta", LePontoTelessaude)
CARREGA_LISTA(CarregaCentraisRegulacao, CentraisRegulacao, "lprax080", " order by a.ds_base", LeCentralRegulacao)
CARREGA_LISTA(CarregaSamu, Samu, "lprax081", "", LeSamu)

void TdmConsultas::CarregaHabilitacoesMunicipio()
{
    // Written out instead of using CARREGA_LISTA because its key is codmungest and it carries no
    // competence filter: it reads the registry even while the history is chosen.
    TEstabelecimento &e = Estabelecimento;
    if (e.unidade_id.isEmpty() || e.HabilitacoesMunicipio.isEmpty())
        return;
    db::Query &q = ComandoCadastro(kSqlHabMunicipio);
    LeituraDoChamador leitura(q);
    q.setText(QStringLiteral("cod_mun"), e.codmungest);
    q.open();
    Preenche(q, e.HabilitacoesMunicipio, [this](const TCampos &d, auto &item) { LeHabilitacaoMunicipio(d, item); });
    q.close();
}

// CAMPO is given just a field name and finds its source and target through the parameter names
// dados and item, so these names must stay as they are. The same holds for the readers below.
void TdmConsultas::LeContrato(const TCampos &dados, TContrato &item)
{
    CAMPO(unidade_id);
    CAMPO(seq_contrato);
    CAMPO(nm_referencia);
    CAMPO(tipo);
    CAMPO(gestao);
    CAMPO(nu_doc_portaria);
    CAMPO(vigencia_inicial);
    CAMPO(vigencia_final);
    CAMPO(data_atu);
    CAMPO(usuario);
    HISTORICO();
    // A record fresh from the table equals what is stored. Code that changes the item has to clear
    // this mark, or the change cannot be told from an untouched record.
    item.Inalterado = true;
}

// Sets no Inalterado mark, unlike the reader of contracts.
void TdmConsultas::LeRepresentanteLegal(const TCampos &dados, TRepresentanteLegal &item)
{
    CAMPO(unidade_id);
    CAMPO(co_cpf);
    CAMPO(no_representante);
    CAMPO(ds_cargo);
    CAMPO(ds_e_mail);
    CAMPO(data_atu);
    CAMPO(usuario);
    HISTORICO();
}

void TdmConsultas::LeHabilitacaoMunicipio(const TCampos &dados, THabilitacaoMunicipio &item)
{
    CAMPO(cod_mun);
    CAMPO(tp_hab_municipio);
    // These two go through MesAno instead of CAMPO, so the item holds the converted text and not
    // the column's own. Compare or write them back with that in mind.
    item.cmpt_inicio = MesAno(Texto(dados, "cmpt_inicio"));
    item.cmpt_fim = MesAno(Texto(dados, "cmpt_fim"));
}

void TdmConsultas::LeOrganizacaoParceira(const TCampos &dados, TOrganizacaoParceira &item)
{
    CAMPO(unidade_id);
    // The mixed case is needed: the name is also that of the member, and C++ tells upper from
    // lower case.
    CAMPO(cod_OrgParceira);
    CAMPO(nome);
    CAMPO(cnpj);
    CAMPO(volk);
    CAMPO(cd_tp_logr);
    CAMPO(logradouro);
    CAMPO(numero);
    CAMPO(complemento);
    CAMPO(bairro);
    CAMPO(cod_mun);
    CAMPO(cod_cep);
    CAMPO(ddd_tel);
    CAMPO(telefone);
    CAMPO(ddd_fax);
    CAMPO(fax);
    CAMPO(e_mail);
    CAMPO(no_url);
    CAMPO(data_atu);
    CAMPO(usuario);
    HISTORICO();
    item.Inalterado = true;
}

void TdmConsultas::LePontoTelessaude(const TCampos &dados, TPontoTelessaude &item)
{
    CAMPO(unidade_id);
    CAMPO(volk);
    CAMPO(nome_fanta);
    CAMPO(cod_mun);
    CAMPO(data_atu);
    CAMPO(usuario);
    HISTORICO();
    item.Inalterado = true;
}

// The list is ordered by ds_base, so the position of an element says nothing about its seq_base;
// look a base up by the field and not by the index.
void TdmConsultas::LeCentralRegulacao(const TCampos &dados, TCentralRegulacao &item)
{
    CAMPO(unidade_id);
    CAMPO(seq_base);
    CAMPO(ds_base);
    CAMPO(cd_subtipo);
    CAMPO(cd_tp_logr);
    CAMPO(logradouro);
    CAMPO(numero);
    CAMPO(complemento);
    CAMPO(bairro);
    CAMPO(cod_cep);
    CAMPO(cod_mun);
    CAMPO(ddd_tel);
    CAMPO(telefone);
    CAMPO(ddd_fax);
    CAMPO(fax);
    CAMPO(no_url);
    CAMPO(e_mail);
    CAMPO(data_ativ);
    CAMPO(data_desativ);
    CAMPO(data_atu);
    CAMPO(usuario);
    HISTORICO();
    item.Inalterado = true;
}

void TdmConsultas::LeSamu(const TCampos &dados, TSamu &item)
{
    // Sequencia is the editor's: no table holds it.
    CAMPO(unidade_id);
    // The link to a central takes two values, the establishment and the base number, since a base
    // is told apart by both.
    CAMPO(unidade_id_central);
    CAMPO(seq_base_central);
    CAMPO(co_placa);
    CAMPO(nu_chassi);
    CAMPO(co_prefixo_aeronave);
    CAMPO(nu_embarca_marinha);
    CAMPO(data_ativ);
    CAMPO(data_desativ);
    CAMPO(co_desativ);
    CAMPO(data_atu);
    CAMPO(usuario);
    HISTORICO();
    item.Inalterado = true;
}
