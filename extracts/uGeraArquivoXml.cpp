/*
 * Selects establishments for an XML export and writes them to a file. SelecionaEstabelecimentosXml
 * builds a query from the filters and yields unit ids; GeraArquivoXml takes a list of such ids,
 * reads each record and hands it to EscreveEstabelecimento, which writes it through Escritor and
 * raises the counts in Contadores. The summary at the end comes from those counts. Errors raised
 * while writing travel as exceptions to the one handler in GeraArquivoXml, which removes the work
 * file and fills the error text. The target is replaced only once the work file is complete and
 * closed.
 */
#include "uGeraArquivoXml.h"

#include "Cp1252.h"
#include "FbDatabase.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uLogErro.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QProgressBar>

#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace {

// Keeps the message as a QString beside what(). The handler in GeraArquivoXml reads a plain what()
// in the local 8-bit encoding, while the text stored here is UTF-8, so the QString is what keeps
// the accents whole.
struct ErroXml : std::runtime_error {
    explicit ErroXml(const QString &texto) : std::runtime_error(texto.toStdString()), mensagem(texto) {}
    QString mensagem;
};

// A value as XML attribute text: the receiver reads the entities, so no
// name or address can break the file.
QString Escapa(const QString &valor)
{
    QString r;
    r.reserve(valor.size());
    // Each character is looked at once, so the ampersand of an entity just written is not escaped
    // again.
    for (const QChar c : valor) {
        switch (c.unicode()) {
        case '&': r += QStringLiteral("&amp;"); break;
        case '<': r += QStringLiteral("&lt;"); break;
        case '>': r += QStringLiteral("&gt;"); break;
        case '"': r += QStringLiteral("&quot;"); break;
        default: r += c;
        }
    }
    return r;
}

// The trade and company names carry no "&", the street complements no
// double quote: the receiver's own rules for these fields.
QString SemEComercial(QString valor) { return valor.replace(QLatin1Char('&'), QLatin1Char(' ')); }
// The quote leaves no blank behind: CASA "B" becomes CASA B. This has to happen before Escapa,
// which would turn the quote into an entity instead.
QString SemAspas(QString valor) { return valor.remove(QLatin1Char('"')); }

using Atributos = std::initializer_list<std::pair<const char *, QString>>;

// Writes line by line into a file it does not own: the QFile must be open and must outlive the
// writer. No record of open elements is kept, so the caller pairs each Elemento with a Fecha of
// the same name and indent.
class Escritor {
public:
    explicit Escritor(QFile &f) : m_f(f) {}

    void Linha(int recuo, const QString &texto)
    {
        // The text is turned into bytes before its length is taken, because write answers in
        // bytes. A short count or -1 throws, so a failed write ends the whole run at once.
        const QByteArray b = platform::toCp1252(QString(recuo, QLatin1Char(' ')) + texto) + "\r\n";
        if (m_f.write(b) != b.size())
            throw ErroXml(m_f.fileName() + QStringLiteral(": ") + m_f.errorString());
    }

    // A data element's opening line. A label that holds "=" is written as
    // it stands; a bare name gets "=" right after it.
    void Elemento(int recuo, const char *nome, Atributos atributos, bool fechaJunto = false, bool doisBrancos = false)
    {
        // The two flags alter only the spacing: doisBrancos widens the gap after the name,
        // fechaJunto drops the blank before the closing bracket.
        QString t = u'<' + QLatin1String(nome) + (doisBrancos ? QStringLiteral("  ") : QStringLiteral(" "));
        bool primeiro = true;
        for (const auto &[rotulo, valor] : atributos) {
            if (!primeiro)
                t += u' ';
            primeiro = false;
            const QString r = QLatin1String(rotulo);
            // The label COD_PROG with value 01 gives COD_PROG="01"; the label "COD_REGRA =" keeps
            // its blank and gives COD_REGRA ="01". Escaping happens here, so callers pass values
            // unescaped.
            t += (r.contains(u'=') ? r : r + u'=') + u'"' + Escapa(valor) + u'"';
        }
        t += fechaJunto ? QStringLiteral(">") : QStringLiteral(" >");
        Linha(recuo, t);
    }

    void Fecha(int recuo, const char *nome) { Linha(recuo, QStringLiteral("</") + QLatin1String(nome) + u'>'); }

private:
    QFile &m_f;
};

// One instance serves the whole file, so the counts are totals over its establishments. A
// professional written under two of them counts twice.
struct Contadores {
    int estabelecimentos = 0, profissionais = 0, vinculos = 0, gestao = 0, habilitacoes = 0, regras = 0, metas = 0,
        equipes = 0, membros = 0, servicos = 0;
};

// Writes one establishment with its sections in a fixed order, nested in an element that stays
// open until the last line. A section without records still gets its opening and closing lines.
// dmConsultas is used without a test, as GeraArquivoXml has made it before calling.
void EscreveEstabelecimento(Escritor &x, const TEstabelecimento &e, Contadores &n)
{
    // The order of the pairs is the order of the attributes in the file. CODZOQWUX1 to CODZOQWUX5
    // are written with empty values.
    x.Elemento(4, "DADOS_GERAIS_ESTABELECIMENTOS",
               {{"UNIDADE_ID", e.unidade_id},
                {"VOLK", e.volk},
                {"CNPJ_MANT", e.cnpj_mant},
                {"PFPJ_IND", e.pfpj_ind},
                {"COD_ZOQWUX", e.cod_zoqwux},
                {"NIVEL_DEP", e.nivel_dep},
                {"R_SOCIAL", SemEComercial(e.r_social)},
                {"NOME_FANTA", SemEComercial(e.nome_fanta)},
                {"LOGRADOURO", e.logradouro},
                {"NUMERO", e.numero},
                {"COMPLEMENT", SemAspas(e.complement)},
                {"BAIRRO", e.bairro},
                {"COD_CEP", e.cod_cep},
                {"REG_SAUDE", e.reg_saude},
                {"MICRO_REG", e.micro_reg},
                {"DIST_SANIT", e.dist_sanit},
                {"DIST_ADMIN", e.dist_admin},
                {"TELEFONE", e.telefone},
                {"FAX", e.fax},
                {"E_MAIL", e.e_mail},
                {"CPF", e.cpf},
                {"CNPJ", e.cnpj},
                {"COD_ESFADM", e.cod_esfadm},
                {"COD_ATIV", e.cod_ativ},
                {"RETEN_TRIB", e.reten_trib},
                {"COD_NATORG", e.cod_natorg},
                {"COD_CLIENT", e.cod_client},
                {"NUM_ALVARA", e.num_alvara},
                {"DATA_EXPED", e.data_exped},
                {"IND_ORGEXP", e.ind_orgexp},
                {"TP_UNID_ID", e.tp_unid_id},
                {"COD_TURNAT", e.cod_turnat},
                {"CODNIVHIER", e.codnivhier},
                {"IND_UNIESP", e.ind_uniesp},
                {"INDVINCWUX", e.indvincwux},
                {"D_TERCQAJ", e.d_tercqaj},
                {"SIGESTGEST", e.sigestgest},
                {"CODMUNGEST", e.codmungest},
                {"STATUSMOV", e.statusmov},
                {"CODZOQWUX1", QString()},
                {"CODZOQWUX2", QString()},
                {"CODZOQWUX3", QString()},
                {"CODZOQWUX4", QString()},
                {"CODZOQWUX5", QString()},
                {"DATA_ATU", e.data_atu},
                {"USUARIO", e.usuario}},
               true);
    ++n.estabelecimentos;

    x.Linha(6, QStringLiteral("<PROFISSIONAIS>"));
    // When this answers false the section stays empty and the rest of the establishment is still
    // written.
    if (dmConsultas->AbreRlProfissionais(e.unidade_id, QString(), QString(), QString(), QString())) {
        TProfissional p = dmConsultas->ProximoProfissionalRl(e.unidade_id);
        QString anterior = QStringLiteral("inicio");
        // An empty name is taken as the end of the data. The same id twice in a row ends the loop
        // as well, so a reader that stays on its last record cannot repeat it for ever. The
        // starting mark "inicio" lets the first professional pass this test.
        while (!p.nome_prof.isEmpty() && p.prof_id != anterior) {
            x.Elemento(8, "DADOS_PROFISSIONAIS",
                       {{"PROF_ID", p.prof_id},       {"CPF_PROF", p.cpf_prof},     {"PISPASEP", p.pispasep},
                        {"NOME_PROF", p.nome_prof},   {"NOME_MAE", p.nome_mae},     {"DATA_NASC", p.data_nasc},
                        {"COD_MUN", p.cod_mun},       {"SEXO", p.sexo},             {"NUM_LIVRO", p.num_livro},
                        {"NUM_FOLHA", p.num_folha},   {"NUM_TERMO", p.num_termo},   {"CODORGEMIS", p.codorgemis},
                        {"DATA_EMISS", p.data_emiss}, {"NUM_IDENT", p.num_ident},   {"SIGLA_EST", p.sigla_est},
                        {"DTEMIIDENT", p.dtemiident}, {"DATA_ENTRA", p.data_entra}, {"CTPS_NUMER", p.ctps_numer},
                        {"SERIE", p.serie},           {"SIGESTCTPS", p.sigestctps}, {"DTEMISCTPS", p.dtemisctps},
                        {"LOGRADOURO", p.logradouro}, {"NUMERO", p.numero},         {"COMPLEMENT", SemAspas(p.complement)},
                        {"BAIRRODIST", p.bairrodist}, {"COD_CEP", p.cod_cep},       {"SIGLA_UF", p.sigla_uf},
                        {"CODESCOLAR", p.codescolar}, {"COD_CERTID", p.cod_certid}, {"IND_NACIO", p.ind_nacio},
                        {"NOME_CARTO", p.nome_carto}, {"COD_BANCO", p.cod_banco},   {"NOME_PAIS", p.nome_pais},
                        {"NUM_AGENC", p.num_agenc},   {"CONTA_CC", p.conta_cc},     {"COD_CNS", p.cod_cns},
                        {"D_TERCQAJ", p.d_tercqaj},   {"STATUS", p.status},         {"STATUSMOV", p.statusmov},
                        {"DATA_ATU", p.data_atu},     {"USUARIO", p.usuario},       {"CD_RACA", p.cd_raca},
                        {"TELEFONE", p.telefone},     {"NOME_PAI", p.nome_pai},     {"CD_TP_LOGR", p.cd_tp_logr},
                        {"PORTARIA", p.portaria},     {"DT_NATUR", p.dt_natur},     {"CD_PAIS", p.cd_pais}});
            ++n.profissionais;
            x.Linha(10, QStringLiteral("<VINCULOS_PROF>"));
            for (const TVinculoProf &v : std::as_const(p.Vinculos)) {
                // Only links with this establishment are written and counted: of links to units A,
                // B and A, two go out under A.
                if (v.unidade_id != e.unidade_id)
                    continue;
                x.Elemento(12, "DADOS_VINC_PROF",
                           {{"COD_CBO", v.cod_cbo},
                            {"IND_VINC", v.ind_vinc},
                            {"CGHORAOUTR", v.cghoraoutr},
                            {"CG_HORAAMB", v.cg_horaamb},
                            {"CONSELHOID", v.conselhoid},
                            {"N_REGISTRO", v.n_registro},
                            {"VINCULO_WUX", v.tp_wux_nao_wux},
                            {"USUARIO", v.usuario},
                            {"CGHORAHOSP", v.cghorahosp}},
                           true);
                ++n.vinculos;
                x.Fecha(12, "DADOS_VINC_PROF");
            }
            x.Linha(10, QStringLiteral("</VINCULOS_PROF>"));
            x.Fecha(8, "DADOS_PROFISSIONAIS");
            anterior = p.prof_id;
            p = dmConsultas->ProximoProfissionalRl(e.unidade_id);
        }
    }
    x.Linha(6, QStringLiteral("</PROFISSIONAIS>"));

    x.Linha(6, QStringLiteral("<GESTAO>"));
    for (const TGestao &g : e.Gestoes) {
        x.Elemento(8, "DADOS_GESTAO", {{"COD_PROG", g.cod_prog}, {"IND_ESTMUN", g.ind_EstMun}, {"USUARIO", g.usuario}});
        ++n.gestao;
        x.Fecha(8, "DADOS_GESTAO");
    }
    x.Linha(6, QStringLiteral("</GESTAO>"));

    x.Linha(6, QStringLiteral("<HABILITACAO>"));
    for (const THabilitacao &h : e.Habilitacoes) {
        // These labels bring their own padding and equals sign, which Elemento leaves alone:
        // QT_LEITOS with value 10 comes out as the name, seven blanks, the sign and the quoted 10.
        // Trimming a label changes the text of the file, though not its meaning to an XML parser.
        x.Elemento(8, "DADOS_HABILITACAO",
                   {{"COD_HABILITACAO =", h.co_habilitacao},
                    {"DS_HABILITACAO  =", h.ds_habilitacao},
                    {"CMPT_I          =", h.cmpt_inicial},
                    {"CMPT_F          =", h.cmpt_final},
                    {"QT_LEITOS       =", h.qt_leitos},
                    {"NU_PORTARIA     =", h.nu_portaria},
                    {"DT_LANCAMENTO   =", h.dt_lancamento},
                    {"USUARIO         =", h.usuario}});
        ++n.habilitacoes;
        x.Fecha(8, "DADOS_HABILITACAO");
    }
    x.Linha(6, QStringLiteral("</HABILITACAO>"));

    x.Linha(6, QStringLiteral("<REGRA>"));
    for (const TRegraContratual &r : e.RegrasContratuais) {
        x.Elemento(8, "DADOS_REGRA",
                   {{"COD_REGRA =", r.co_regra},
                    {"NOM_REGRA  =", r.ds_regra},
                    {"CMPT_I          =", r.cmpt_inicial},
                    {"CMPT_F          =", r.cmpt_final},
                    {"NU_PORTARIA     =", r.nu_portaria},
                    {"DT_LANCAMENTO   =", r.dt_lancamento},
                    {"USUARIO         =", r.usuario}});
        ++n.regras;
        x.Fecha(8, "DADOS_REGRA");
    }
    x.Linha(6, QStringLiteral("</REGRA>"));

    x.Linha(6, QStringLiteral("<GESTAO_METAS>"));
    for (const TGestaoMetas &m : e.GestoesMetas) {
        x.Elemento(8, "DADOS_GESTAO_METAS",
                   {{"COD_GESTAO =", m.co_gestao},
                    {"NOM_GESTAO  =", m.ds_gestao},
                    {"CMPT_I          =", m.cmpt_inicial},
                    {"CMPT_F          =", m.cmpt_final},
                    {"NU_PORTARIA     =", m.nu_portaria},
                    {"DT_LANCAMENTO   =", m.dt_lancamento},
                    {"USUARIO         =", m.usuario}});
        ++n.metas;
        x.Fecha(8, "DADOS_GESTAO_METAS");
    }
    x.Linha(6, QStringLiteral("</GESTAO_METAS>"));

    x.Linha(6, QStringLiteral("<EQUIPES>"));
    // The members' section opens after the team's own line and closes before the team does, also
    // when the team has no members.
    for (const TEquipe &q : e.Equipes) {
        x.Elemento(8, "DADOS_EQUIPES",
                   {{"COD_MUN", q.cod_mun},
                    {"COD_AREA", q.cod_area},
                    {"SEQ_EQUIPE", q.seq_equipe},
                    {"DS_AREA", q.ds_area},
                    {"UNIDADE_ID", q.unidade_id},
                    {"TP_EQUIPE", q.tp_equipe},
                    {"DS_EQUIPE", q.ds_equipe},
                    {"NM_REFERENCIA", q.nm_referencia},
                    {"CD_SEGMENTO", q.cd_segmento},
                    {"DS_SEGMENTO", q.ds_segmento},
                    {"TP_SEGMENTO", q.tp_segmento},
                    {"TP_POP_ASSIST_QUILOMB", q.tp_pop_assist_quilomb},
                    {"TP_POP_ASSIST_ASSENT", q.tp_pop_assist_assent},
                    {"TP_POP_ASSIST_GERAL", q.tp_pop_assist_geral},
                    {"TP_POP_ASSIST_ESCOLA", q.tp_pop_assist_escola},
                    {"TP_POP_ASSIST_PRONASCI", q.tp_pop_assist_Pronasci},
                    {"DT_ATIVACAO", q.dt_ativacao},
                    {"DT_DESATIVACAO", q.dt_desativacao},
                    {"CD_TIPO_DESATIV", q.cd_tp_desativ},
                    {"CD_MOTIVO_DESATIV", q.cd_motivo_desativ},
                    {"USUARIO", q.usuario},
                    {"CO_EQUIPE", q.co_equipe}});
        ++n.equipes;
        x.Linha(10, QStringLiteral("<PROF_EQUIPE>"));
        for (const TProfEquipe &m : q.Profissionais) {
            // Only this list ties labels to fields, and their names differ in places:
            // VOLK1CHDIFER_SISTPENIT is filled from VolkCHDifer01 and CHOUTROSCHDIFER_RESMED from
            // CHDifer03. Two values swapped here would still compile.
            x.Elemento(12, "DADOS_PROF_EQUIPE",
                       {{"PROF_ID", m.prof_id},
                        {"COD_CBO", m.cod_cbo},
                        {"IND_VINC", m.ind_vinc},
                        {"TP_WUX_NAO_WUX", m.tp_wux_nao_wux},
                        {"CD_HORAAMB", m.cg_horaamb},
                        {"CG_HORAHOSP", m.cghorahosp},
                        {"CGHORAOUTR", m.cghoraoutr},
                        {"FL_EQUIPEMINIMA", m.fl_equipeminima},
                        {"MICROAREA", m.microarea},
                        {"VOLK_OUTRAEQUIPE", m.volk_outraequipe},
                        {"COD_MUN_OUTRAEQUIPE", m.cod_mun_outraequipe},
                        {"DT_ENTRADA", m.dt_entrada},
                        {"DT_DESLIGAMENTO", m.dt_desligamento},
                        {"VOLK_ATENDCOMP1", m.VolkAtendComp1},
                        {"VOLK_ATENDCOMP2", m.VolkAtendComp2},
                        {"VOLK_ATENDCOMP3", m.VolkAtendComp3},
                        {"VOLK1CHDIFER_SISTPENIT", m.VolkCHDifer01},
                        {"VOLK1CHDIFER_HPP", m.VolkCHDifer02},
                        {"CHOUTROSCHDIFER_RESMED", m.CHDifer03},
                        {"USUARIO", m.usuario}});
            ++n.membros;
            x.Fecha(12, "DADOS_PROF_EQUIPE");
        }
        x.Linha(10, QStringLiteral("</PROF_EQUIPE>"));
        x.Fecha(8, "DADOS_EQUIPES");
    }
    x.Linha(6, QStringLiteral("</EQUIPES>"));

    x.Linha(6, QStringLiteral("<SERVICOS_ESPECIALIZADOS>"));
    for (const TSrvEspecializado &s : e.ServicosEspecializados) {
        // The closing flags are fechaJunto false and doisBrancos true; this is the one element
        // written with two blanks after its name.
        x.Elemento(8, "DADOS_SERVICOS_ESPECIALIZADOS",
                   {{"CODSERVICO =", s.codservico},
                    {"DSSERVICO  =", s.DescricaoServico},
                    {"COD_CARACT =", s.cod_caract},
                    {"D_AMB      =", s.d_amb},
                    {"D_AMBWUX   =", s.d_ambwux},
                    {"D_HOSP     =", s.d_hosp},
                    {"D_HOSPWUX  =", s.d_hospwux},
                    {"COD_CLASS  =", s.cod_class},
                    {"CNPJCPF    =", s.cnpjcpf},
                    {"COD_ENDCOMPL =", s.Cod_EndCompl},
                    {"DS_ENDCOMPL  =", s.IdentificacaoEndCompl},
                    {"DSCLASS      =", s.DescricaoClassificacao},
                    {"USUARIO      =", s.usuario}},
                   false, true);
        ++n.servicos;
        x.Fecha(8, "DADOS_SERVICOS_ESPECIALIZADOS");
    }
    x.Linha(6, QStringLiteral("</SERVICOS_ESPECIALIZADOS>"));
    x.Fecha(4, "DADOS_GERAIS_ESTABELECIMENTOS");
}

} // namespace

// Fills unidades with the ids that pass the filters, emptying it first. After a database error the
// list may hold the rows read up to then, so callers must look at the result before using it.
bool SelecionaEstabelecimentosXml(TFiltroXml filtro, const QString &codigo, const QString &gestao,
                                  const QString &esfera, QStringList &unidades)
{
    unidades.clear();
    if (!dmMain || !dmConsultas)
        return false;
    QString competencia;
    dmConsultas->BuscaCompetenciaAberta(true, competencia);
    // In SQL, NULL compared with '1' is neither true nor false, so without coalesce an
    // establishment with no statusmov would drop out. With it, NULL counts as empty text and
    // passes, while 1 does not.
    QString sql = QStringLiteral("select e.unidade_id, e.statusmov from lprax004 e where coalesce(e.statusmov, '') "
                                 "<> '1' and coalesce(e.cd_motivo_desab, '') = ''");
    if (filtro == TFiltroXml::Municipio)
        sql += QStringLiteral(" and e.codmungest = :pCodigo");
    else if (filtro == TFiltroXml::Estabelecimento)
        sql += QStringLiteral(" and e.unidade_id = :pCodigo");
    // With 1 the establishment must have a row in lprax006 with cod_conven 01, with 2 it must have
    // none; another value adds no condition.
    if (gestao == QLatin1String("1") || gestao == QLatin1String("2"))
        sql += (gestao == QLatin1String("1") ? QStringLiteral(" and exists") : QStringLiteral(" and not exists"))
               + QStringLiteral(" (select 1 from lprax006 a where a.unidade_id = e.unidade_id and a.cod_conven = '01')");
    if (!esfera.isEmpty())
        sql += QStringLiteral(" and e.cod_esfadm = :pEsfera");
    // Added whatever the filters are: lprax057 must hold a row with status_estab 1 for the same
    // volk, the managing municipality and the competence fetched above.
    sql += QStringLiteral(" and exists (select 1 from lprax057 n where n.volk = e.volk and n.cod_mun = e.codmungest "
                          "and n.competencia = :pCompetencia and n.status_estab = '1')");
    dmMain->ReiniciaConsulta(true);
    db::Query q(&dmMain->ibDbMain, &dmMain->ibtConsultas);
    bool ok = true;
    try {
        q.setSql(sql);
        // The finished text decides which parameters exist, and only those are given a value. With
        // the Municipio filter and an empty esfera, pCodigo and pCompetencia are set and pEsfera
        // is passed over.
        const QStringList nomes = q.paramNames();
        const std::pair<const char *, QString> valores[] = {
            {"pCodigo", codigo}, {"pEsfera", esfera}, {"pCompetencia", competencia}};
        for (const auto &v : valores)
            if (nomes.contains(QLatin1String(v.first), Qt::CaseInsensitive))
                q.setText(QLatin1String(v.first), v.second);
        for (q.open(); !q.eof(); q.next())
            unidades << q.asString(0);
        q.close();
    } catch (const db::Error &e) {
        q.close();
        GravaLogErro(QStringLiteral("uGeraArquivoXml - SelecionaEstabelecimentosXml - 001 - ") + e.message());
        ok = false;
    }
    dmMain->ReiniciaConsulta(false);
    return ok;
}

// barra may be null and the callbacks of acompanha may be empty; each is tested before use. Events
// are processed during the run, so the caller must expect user input before this returns and keep
// the bar alive until then.
bool GeraArquivoXml(const QStringList &unidades, const QString &arquivo, QProgressBar *barra,
                    const TAcompanhamentoXml &acompanha, QString &erro)
{
    erro.clear();
    if (!dmConsultas)
        return false;
    // For a target a.xml the work goes to a.xml.tmp in the same folder, so an earlier file stays
    // whole while the new one is built.
    const QString trabalho = arquivo + QStringLiteral(".tmp");
    QFile f(trabalho);
    // Qt stacks override cursors, so this needs exactly one restoreOverrideCursor; the handler
    // below falls through to it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = true;
    try {
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw ErroXml(trabalho + QStringLiteral(": ") + f.errorString());
        Escritor x(f);
        x.Linha(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>"));
        x.Linha(0, QStringLiteral("<ROOT>"));
        x.Linha(2, QStringLiteral("<VERSAO VERSAO= \"3.2\">"));
        x.Linha(2, QStringLiteral("</VERSAO>"));
        x.Linha(2, QStringLiteral("<ESTABELECIMENTOS>"));
        if (barra) {
            barra->setRange(0, int(unidades.size()));
            barra->setValue(0);
        }
        Contadores n;
        for (const QString &unidade : unidades) {
            if (barra) {
                // The bar moves before the unit is read: with 4 units it shows 1 during the first
                // and is already full during the last.
                barra->setValue(barra->value() + 1);
                if (acompanha.Mostra)
                    acompanha.Mostra(TempoRestante(barra));
            }
            // A cancel ends the loop between two establishments, not inside one. The closing lines
            // and the summary are still written, so the file holds the establishments done so far.
            if (acompanha.Cancelado && acompanha.Cancelado())
                break;
            // Lets the window repaint and take clicks. A cancel that arrives here is seen on the
            // next turn, after the current unit has been written.
            QCoreApplication::processEvents();
            const TEstabelecimento e = dmConsultas->BuscaEstabelecimento(unidade);
            // An empty id stands for a record not found. One such unit abandons the whole file
            // rather than leaving a gap in it.
            if (e.unidade_id.isEmpty())
                throw ErroXml(QStringLiteral("Estabelecimento não encontrado: ") + unidade);
            EscreveEstabelecimento(x, e, n);
        }
        x.Linha(2, QStringLiteral("</ESTABELECIMENTOS>"));
        // Built after the loop, when the counts are final. With 2 establishments and 5
        // professionals the line begins with QTD_ESTABELECIMENTOS="2" QTD_PROFISSIONAIS="5".
        // QTD_CBO counts the links written, not distinct codes.
        const std::pair<const char *, int> sumario[] = {
            {"QTD_ESTABELECIMENTOS", n.estabelecimentos}, {"QTD_PROFISSIONAIS", n.profissionais},
            {"QTD_CBO", n.vinculos},                      {"QTD_GESTAO", n.gestao},
            {"QTD_HABILITACAO", n.habilitacoes},          {"QTD_REGRA", n.regras},
            {"QTD_GESTAO_METAS", n.metas},                {"QTD_EQUIPES", n.equipes},
            {"QTD_PROFISSIONAIS_EQUIPES", n.membros},     {"QTD_SERVICOS_ESPECIALIZADOS", n.servicos}};
        QString linha = QStringLiteral("<SUMARIO");
        for (const auto &[nome, valor] : sumario)
            linha += u' ' + QLatin1String(nome) + QStringLiteral("=\"") + QString::number(valor) + u'"';
        x.Linha(0, linha + QStringLiteral("/>"));
        x.Linha(0, QStringLiteral("</ROOT>"));
        // Data may still sit in QFile's buffer, so a full disk can show up as late as this flush.
        // Its answer is taken before the close and checked before the target is touched.
        const bool gravou = f.flush();
        f.close();
        if (!gravou || f.error() != QFileDevice::NoError)
            throw ErroXml(trabalho + QStringLiteral(": ") + f.errorString());
        // QFile::rename does not overwrite, so an existing target has to go first.
        QFile::remove(arquivo);
        if (!QFile::rename(trabalho, arquivo))
            throw ErroXml(arquivo);
    } catch (const std::exception &e) {
        // Caught by the common base, then asked for its concrete type, to take the QString message
        // where there is one and what() otherwise.
        const auto *xml = dynamic_cast<const ErroXml *>(&e);
        const auto *banco = dynamic_cast<const db::Error *>(&e);
        erro = xml ? xml->mensagem : banco ? banco->message() : QString::fromLocal8Bit(e.what());
        // Closed before the removal, since Windows normally refuses to delete a file that is still
        // open.
        f.close();
        // A file without its closing lines is no file for the receiver.
        QFile::remove(trabalho);
        ok = false;
    }
    // Success, cancel and failure all meet here, so the closing text says nothing of the outcome.
    if (barra)
        barra->setValue(0);
    if (acompanha.Mostra)
        acompanha.Mostra(QStringLiteral("Processo Finalizado"));
    QApplication::restoreOverrideCursor();
    QCoreApplication::processEvents();
    return ok;
}
