// The warning rules of one professional (module "MOD_PROF"): a pass over his
// links collects keys and flags, then the rules are evaluated in their fixed
// order, each raised point appending one row. Warnings are advice only: the
// rules read and never write.
#include "uRegras.h"

#include "uControleAdvert.h"
#include "uControleConsist.h"
#include "uFalhaConsist.h"
#include "uFuncoesConsist.h"
#include "uRegrasEstab.h"
#include "uRozoroveBase.h"

#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uFuncoes.h"

#include <QDate>
#include <QHash>
#include <QProgressBar>

#include <memory>
#include <stdexcept>

// The bank check digits of the program's validation unit; its header also
// brings the program's refused-word test, which would clash with the
// library's own.
bool ValidaDVConta(const QString &conta);
// Declared by hand, so a change to the parameters of the definitions has to be repeated here; a
// mismatch would show up only when linking.
bool ValidaDVAgencia(const QString &agencia);

namespace {

// Goes into each row as its module, both from the link rules and from the working-hours lists.
const QString kModProf = QStringLiteral("MOD_PROF");
const QString kProfissionais = QStringLiteral("Profisisonais");
const QString kBancario = QStringLiteral("Dados Bancário Profissional");

// Text made of blanks counts as empty. The bank rules in Regras use isEmpty instead, so there a
// blank text counts as filled.
bool Vazio(const QString &texto)
{
    return texto.trimmed().isEmpty();
}

// A date of the professional's record (dd/mm/yyyy); one that does not
// convert ends his check.
QDate Data(const QString &texto, const char *coluna)
{
    // Only the first ten characters are read, which drops a time part. The ISO form is the second
    // attempt, so "2024-03-05 00:00:00" is cut to "2024-03-05" and still converts.
    const QString t = texto.trimmed();
    QDate d = DataDDMMAAAA(t.left(10));
    if (!d.isValid())
        d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) {
        MensagemSimples(QStringLiteral("Data inválida do profissional: ") + QLatin1String(coluna) + u' ' + t);
        FalhaVerificacao(QStringLiteral("data %1 do profissional").arg(QLatin1String(coluna)));
    }
    return d;
}

// The working values of one run, filled by the link pass.
struct TPassagemVinculos {
    // Keeps this text when the professional has no links at all; otherwise it ends as the
    // establishment of the last link. Rules that belong to no particular link put it in their
    // rows.
    QString estabLinha = QStringLiteral("Sem Vínculo");
    // Turns false at the first WUX link and stays so. It decides whether missing names raise 0365
    // and 0369 or whether the completeness rules 0123 and 0835 apply.
    bool semVinculoWux = true;
    QString estabEmprego;
    // For this and most keys below, an empty text means nothing to report, and a later link
    // overwrites an earlier one, so a rule gives one row however many links break it.
    QString chaveTipoDesabilitado;
    QString chaveConselho, codigoConselho, secaoConselho;
    QString chaveCboNaoSaude;
    // Here the first establishment found wins, because PassaVinculo stops testing once the flag is
    // set.
    bool semConvenio = false;
    QString chaveSemConvenio;
    bool exigeConselho = false;
    QString chaveExigeConselho, textoExigeConselho;
    QString chaveCrmNaoNumerico, textoCrmNaoNumerico;
    QString chaveMaisMedicos;
    QString chaveCboExtinto;
    QString chaveSemEntrada, textoSemEntrada;
    // Describes the last link only, since PassaVinculo clears it at every link.
    bool semCarga = false;
    QString chaveSemCarga;
    bool escolaridade = false;
    QString chaveSaudeFamilia;
};

// The statements kept prepared by the live TPreparadasAdvertenciaProf, one
// query per statement text.
struct TPreparadas {
    QHash<QString, std::shared_ptr<db::Query>> consultas;
};
// Null while no TPreparadasAdvertenciaProf is alive. It is a plain pointer without locking, so the
// scope and the rules have to run on the same thread.
TPreparadas *g_preparadas = nullptr;

// Gives the query on which to run a statement. Pass the same text here and to the opening helper,
// since the text is the key under which the query is kept. Without a live scope every statement
// shares qryConsulta1, so each result must be read out before the next call.
db::Query &Consulta(const QString &sql)
{
    db::Query &primeira = dmConsultas->qryConsulta1;
    if (!g_preparadas)
        return primeira;
    // A new text inserts a null entry, filled just below with a query on the same database and
    // transaction as qryConsulta1. The entry is a pointer, so a reference handed out earlier stays
    // valid when the hash grows.
    std::shared_ptr<db::Query> &q = g_preparadas->consultas[sql];
    if (!q)
        q = std::make_shared<db::Query>(primeira.database(), primeira.transaction());
    return *q;
}

// Examines one link and records its findings in w; it adds no rows itself, as Regras does that
// after the pass. The links must come in their stored order, because later ones overwrite most
// keys and some tests read flags left by earlier ones.
void PassaVinculo(const TProfissional &p, const TVinculoProf &v, bool individual, TPassagemVinculos &w)
{
    const QString unidade = v.unidade_id;
    const QString cbo = v.cod_cbo;
    const bool wux = v.tp_wux_nao_wux == QLatin1String("S");
    const int horaAmb = Quantidade(v.cg_horaamb);
    const int horaHosp = Quantidade(v.cghorahosp);
    const int horaOutr = Quantidade(v.cghoraoutr);

    if (v.st_habilitado == QLatin1String("N"))
        w.chaveTipoDesabilitado = unidade;

    if (v.conselhoid == QLatin1String("71") || v.conselhoid == QLatin1String("83")) {
        QString resposta;
        try {
            dmConsultas->VerificaRegistroCRM(v.sg_uf_crm.trimmed(), v.n_registro.trimmed(), p.cpf_prof.trimmed(),
                                             resposta);
        } catch (const std::exception &) {
            MensagemSimples(QStringLiteral("Erro na Abertura de Tabela nprax076 "));
            FalhaVerificacao(QStringLiteral("registro do conselho (nprax076)"));
        }
        static const char *const kCodigos[] = {"1168", "1169", "1170"};
        // Only the answers "2", "3" and "4" give a warning: "2" becomes index 0 and code 1168, "4"
        // index 2 and code 1170. Text that is no number converts to 0 and falls out as -2, and the
        // length test refuses forms such as "02".
        const int i = resposta.toInt() - 2;
        if (resposta.size() == 1 && i >= 0 && i < 3) {
            w.chaveConselho = unidade;
            w.codigoConselho = QString::fromLatin1(kCodigos[i]);
            w.secaoConselho = v.sg_uf_crm + u' ' + v.n_registro;
        }
    }

    // Looks for outpatient or hospital hours in an occupation not marked as a health one. The two
    // codes and the two four-digit families are exempt, and a link with other hours only is not
    // reported.
    if (cbo != QLatin1String("351605") && cbo != QLatin1String("214915") && cbo.left(4) != QLatin1String("2628")
        && cbo.left(4) != QLatin1String("3761") && v.tp_cbo_saude != QLatin1String("S") && (horaAmb > 0 || horaHosp > 0))
        w.chaveCboNaoSaude = unidade;

    {
        const QString sqlCpf = QStringLiteral("select nu_cpf from nprax096 where nu_cpf = cast(:nu_cpf as varchar(40))");
        // The list is asked by CPF, the team by this establishment and professional. A listed
        // professional who is in a team elsewhere but not here is therefore still recorded for
        // this link.
        const bool listado = ExisteRegistroRegra(Consulta(sqlCpf), sqlCpf, {{QStringLiteral("nu_cpf"), p.cpf_prof}},
                                                 QString(), QStringLiteral("Mais Médicos (nprax096)"));
        const QString sqlEquipe = QStringLiteral("select 1 from lprax038 where unidade_id = cast(:unidade_id as "
                                                 "varchar(40)) and prof_id = cast(:prof_id as varchar(40))");
        const bool emEquipe = ExisteRegistroRegra(
            Consulta(sqlEquipe), sqlEquipe, {{QStringLiteral("unidade_id"), unidade}, {QStringLiteral("prof_id"), v.prof_id}},
            QString(), QStringLiteral("equipes do profissional (lprax038)"));
        if (listado && !emEquipe)
            w.chaveMaisMedicos = unidade;
    }

    if (OcorreEm(cbo, "223119-223150"))
        w.chaveCboExtinto = unidade;

    // Cleared before the hours are added up below, so a link with hours wipes the finding of an
    // earlier link without any.
    w.semCarga = false;
    if (v.ind_vinc.startsWith(QLatin1String("02")) && wux)
        w.estabEmprego = unidade;

    if (!individual) {
        if (QProgressBar *barra = BarraLoopAdvertencia())
            barra->setValue(barra->value() + 1);
    }
    ProcessaMensagens();

    // Has to precede the schooling test further down, which reads the flag with the current link
    // already counted.
    if (wux)
        w.semVinculoWux = false;
    w.estabLinha = unidade;

    // All three kinds of hours must add up to zero; a single hour of any kind is enough to avoid
    // 0241.
    if (horaOutr + horaAmb + horaHosp == 0) {
        w.semCarga = true;
        w.chaveSemCarga = unidade;
    }

    {
        // The percent signs added to the value find the occupation anywhere inside the cbo column.
        // A six-character code makes a pattern of eight, which the cast to 40 characters leaves
        // room for whatever the width of the column.
        const QString sql = QStringLiteral("select * from NPRAX048 where cbo like cast(:cbo as varchar(40))");
        db::Query &q = Consulta(sql);
        AbreConsultaRegra(q, sql, {{QStringLiteral("cbo"), u'%' + cbo + u'%'}},
                          QStringLiteral("Erro na Abertura de Tabela NPRAX048 ") + sql,
                          QStringLiteral("conselho exigido da ocupação (NPRAX048)"));
        const bool achou = !q.eof();
        // Read before the close, and only from the first matching row. An occupation without a row
        // leaves it empty and so demands no council.
        const QString critica = achou ? q.asString(QStringLiteral("critica_cb")).trimmed() : QString();
        q.close();
        // Council "99" is treated like a missing one.
        if (achou && (Vazio(v.conselhoid) || v.conselhoid == QLatin1String("99")) && critica == QLatin1String("S")) {
            w.exigeConselho = true;
            w.chaveExigeConselho = unidade;
            w.textoExigeConselho = QStringLiteral("CBO:") + cbo;
        }
    }

    // Once one establishment lacks the agreement the query is not run again, so 0278 names the
    // first such establishment.
    if (wux && !w.semConvenio) {
        // A failed read is no missing agreement: the check ends failed.
        const QString sql = QStringLiteral("select 1 from lprax004 a join lprax006 b on a.unidade_id = b.unidade_id "
                                           "where a.unidade_id = cast(:unidade_id as varchar(40)) and b.cod_conven = '01'");
        if (!ExisteRegistroRegra(Consulta(sql), sql, {{QStringLiteral("unidade_id"), unidade}}, QString(),
                                 QStringLiteral("convênio WUX do estabelecimento (lprax006)"))) {
            w.semConvenio = true;
            w.chaveSemConvenio = unidade;
        }
    }

    {
        const QString sql =
            QStringLiteral("select cod_cbo, codescolar_mv from NPRAX045 where cod_cbo = cast(:cod_cbo as varchar(40))");
        db::Query &q = Consulta(sql);
        AbreConsultaRegra(q, sql, {{QStringLiteral("cod_cbo"), cbo}},
                          QStringLiteral("Erro na Abertura de Tabela nprax045 "),
                          QStringLiteral("escolaridade da ocupação (nprax045)"));
        const bool achou = !q.eof();
        const QString aceitas = achou ? q.asString(QStringLiteral("codescolar_mv")) : QString();
        q.close();
        const QString escolar = p.codescolar.trimmed();
        // Nothing is reported for an occupation missing from the table. A filled schooling code
        // must occur in the accepted text: if that holds 07 and 08, then 08 passes and 05 is
        // reported. An empty code is reported only once a WUX link has been met, in this link or
        // an earlier one.
        if (achou && (!w.semVinculoWux || !escolar.isEmpty()) && !(!escolar.isEmpty() && aceitas.contains(escolar)))
            w.escolaridade = true;
    }

    if (OcorreEm(cbo, "223293_322430_322425_225142_223565_322250_07921")) {
        const QString sqlEstab = QStringLiteral(
            "select 1 from lprax004 a join lprax032 b on a.unidade_id = b.unidade_id "
            "where a.unidade_id = cast(:unidade_id as varchar(40)) and b.codservico = '100' "
            "and (b.cod_class = '001' or b.cod_class = '002')");
        const bool saudeFamilia = ExisteRegistroRegra(Consulta(sqlEstab), sqlEstab, {{QStringLiteral("unidade_id"), unidade}},
                                                      QString(), QStringLiteral("serviço de saúde da família (lprax032)"));
        // Each link with a listed occupation starts afresh, so the last of them decides rule 0306.
        // Links with other occupations leave the key alone.
        w.chaveSaudeFamilia.clear();
        if (saudeFamilia) {
            const QString sqlEquipe = QStringLiteral(
                "select 1 from lprax038 a join lprax037 b on a.cod_mun = b.cod_mun and a.cod_area = b.cod_area "
                "and a.seq_equipe = b.seq_equipe where (b.tp_equipe = '01' or b.tp_equipe = '02' or b.tp_equipe = '03') "
                "and a.prof_id = cast(:prof_id as varchar(40))");
            // The team is searched by professional only, not by establishment: membership of a
            // team of type 01, 02 or 03 anywhere is enough to avoid the warning.
            if (!ExisteRegistroRegra(Consulta(sqlEquipe), sqlEquipe, {{QStringLiteral("prof_id"), v.prof_id}}, QString(),
                                     QStringLiteral("equipes de saúde da família do profissional (lprax038)")))
                w.chaveSaudeFamilia = unidade;
        }
    }

    // A blank registration number is left out here; only a filled one with something other than
    // digits is recorded.
    if (v.conselhoid == QLatin1String("71") && !Vazio(v.n_registro) && !SomenteDigitos(v.n_registro)) {
        w.chaveCrmNaoNumerico = unidade;
        w.textoCrmNaoNumerico = QStringLiteral("CBO:") + cbo;
    }

    if (Vazio(v.dt_entrada)) {
        w.chaveSemEntrada = unidade;
        w.textoSemEntrada = QStringLiteral("CBO:") + cbo;
    }
}

// One warning of every distinct establishment that `sql` returns.
void AdverteCargaHoraria(TArraytrprax05 &r, const TProfissional &p, const QString &codigo, const QString &sql,
                         const TParametrosSql &parametros, const QString &passo)
{
    db::Query &q = Consulta(sql);
    AbreConsultaRegra(q, sql, parametros, QString(), passo);
    // All keys are read and the query closed before a row is built, so a read that fails halfway
    // adds no rows from this statement. The statement must return a column unidade_id and remove
    // duplicates itself, as nothing here does.
    QStringList unidades;
    try {
        for (; !q.eof(); q.next())
            unidades << q.asString(QStringLiteral("unidade_id"));
        q.close();
    } catch (const std::exception &) {
        q.close();
        MensagemSimples(sql);
        FalhaVerificacao(passo);
    }
    for (const QString &u : unidades) {
        TTRPRAX05 a;
        MontaAdvertencia(u, kModProf, QStringLiteral("Carga Horária"), codigo, p.nome_prof, p.prof_id, a);
        r.Registros << a;
        r.TemAdvertencia = true;
    }
}

// Runs the link pass first, because nearly every rule below depends on what it left in w. Each
// rule adds its row directly to r, so the order of the statements is the order of the rows.
void Regras(const TProfissional &p, bool individual, TArraytrprax05 &r)
{
    if (!individual) {
        if (QProgressBar *barra = BarraLoopAdvertencia())
            barra->setValue(0);
    }
    TPassagemVinculos w;
    for (const TVinculoProf &v : p.Vinculos)
        PassaVinculo(p, v, individual, w);

    // Takes code, field and establishment, an order different from that of MontaAdvertencia. All
    // three are plain texts, so the compiler would not notice two swapped arguments.
    const auto adverte = [&](const QString &codigo, const QString &campo, const QString &unidade) {
        TTRPRAX05 a;
        MontaAdvertencia(unidade, kModProf, campo, codigo, p.nome_prof, p.prof_id, a);
        r.Registros << a;
        r.TemAdvertencia = true;
    };
    const QString linha = w.estabLinha;

    // The row names the last WUX link whose ind_vinc starts with 02, and has an empty
    // establishment if there is none.
    if (!Vazio(p.pispasep) && !PisPasepValido(p.pispasep))
        adverte(QStringLiteral("0017"), QStringLiteral("Pis/Pasep"), w.estabEmprego);
    if (!Vazio(w.chaveTipoDesabilitado))
        adverte(QStringLiteral("1172"), QString(), w.chaveTipoDesabilitado);
    if (!Vazio(w.chaveCboNaoSaude))
        adverte(QStringLiteral("0394"), QString(), w.chaveCboNaoSaude);
    if (w.semConvenio)
        adverte(QStringLiteral("0278"), QString(), w.chaveSemConvenio);
    if (w.exigeConselho)
        adverte(QStringLiteral("0195"), w.textoExigeConselho, w.chaveExigeConselho);
    // Code, field text and key were set together, so they describe the same link.
    if (!Vazio(w.chaveConselho))
        adverte(w.codigoConselho, w.secaoConselho, w.chaveConselho);
    if (!Vazio(w.chaveCrmNaoNumerico))
        adverte(QStringLiteral("0594"), w.textoCrmNaoNumerico, w.chaveCrmNaoNumerico);
    if (!Vazio(w.chaveMaisMedicos))
        adverte(QStringLiteral("1046"), QStringLiteral("Prof"), w.chaveMaisMedicos);
    if (!Vazio(w.chaveSemEntrada))
        adverte(QStringLiteral("0598"), w.textoSemEntrada, w.chaveSemEntrada);

    if (!Vazio(p.cod_cep)) {
        QString municipio;
        // The first search leaves the municipality out and asks whether the postal code is known
        // at all; the second asks whether it belongs to the municipality of residence. The result
        // is cleared in between so that the first answer cannot pass for the second.
        dmConsultas->BuscaMunicipioPorCep(p.cod_cep, QString(), municipio, false, QString());
        if (municipio.isEmpty())
            adverte(QStringLiteral("0113"), p.cod_cep, linha);
        municipio.clear();
        dmConsultas->BuscaMunicipioPorCep(p.cod_cep, p.cod_mun_res, municipio, false, QString());
        if (municipio.isEmpty())
            adverte(QStringLiteral("0361"), p.cod_cep, linha);
    }
    // The state rows name the tested abbreviation, as the postal-code rows
    // name the tested code.
    const auto estado = [&](const QString &sigla, const char *codigo) {
        // A blank abbreviation is not reported; a filled one for which no capital comes back is.
        if (Vazio(sigla))
            return;
        QString capital;
        TdmConsultas::BuscaCodigoCapital(sigla, capital);
        if (capital.isEmpty())
            adverte(QString::fromLatin1(codigo), sigla, linha);
    };
    estado(p.sigestctps, "0363");
    estado(p.sigla_est, "0364");

    // Code 0365 serves both a missing name and, below, a name of one word. The two cannot meet,
    // since the name tests run only on a name that is not blank.
    if (!w.semVinculoWux && Vazio(p.nome_prof))
        adverte(QStringLiteral("0365"), kProfissionais, linha);
    if (!w.semVinculoWux && Vazio(p.nome_mae))
        adverte(QStringLiteral("0369"), kProfissionais, linha);
    // The three tests are independent, so one name can add up to three rows, each with the code
    // the caller gave for it.
    const auto nome = [&](const QString &texto, const char *proibida, const char *caracteres, const char *palavras) {
        if (ContemPalavraProibida(texto))
            adverte(QString::fromLatin1(proibida), kProfissionais, linha);
        if (!NomeCaracteresValidos(texto))
            adverte(QString::fromLatin1(caracteres), kProfissionais, linha);
        if (!NomeComMaisDeUmaPalavra(texto))
            adverte(QString::fromLatin1(palavras), kProfissionais, linha);
    };
    if (!Vazio(p.nome_prof))
        nome(p.nome_prof, "0376", "0371", "0365");
    // "IGNORADA" stands for an unknown mother and skips the name tests, as "IGNORADO" does for the
    // father. A blank father's name raises nothing.
    if (!Vazio(p.nome_mae) && p.nome_mae != QLatin1String("IGNORADA"))
        nome(p.nome_mae, "0375", "0372", "0366");
    if (!Vazio(p.logradouro) && !InicioSemTresLetrasIguais(p.logradouro))
        adverte(QStringLiteral("0380"), kProfissionais, linha);
    if (!Vazio(p.nome_pai) && p.nome_pai != QLatin1String("IGNORADO"))
        nome(p.nome_pai, "0374", "0373", "0367");

    const bool bancoBrasil = p.cod_banco == QLatin1String("001");
    if ((!p.cod_banco.isEmpty() || !p.num_agenc.isEmpty() || !p.conta_cc.isEmpty()) && bancoBrasil) {
        // Check digits are tested for bank 001 only. The rule after this block adds 0103 when
        // agency or account is empty, on top of whatever the digit tests raised.
        if (!ValidaDVAgencia(p.num_agenc))
            adverte(QStringLiteral("0102"), kBancario, linha);
        if (!ValidaDVConta(p.conta_cc))
            adverte(QStringLiteral("0103"), kBancario, linha);
    }
    if (bancoBrasil && (p.num_agenc.isEmpty() || p.conta_cc.isEmpty()))
        adverte(QStringLiteral("0103"), kBancario, linha);

    const bool brasileiro = p.ind_nacio == QLatin1String("1");
    const bool estrangeiro = p.ind_nacio == QLatin1String("2");
    // Either a municipality or a decree satisfies this rule, so it warns only if both are blank.
    // The rules for "2" work the other way round: those fields must be empty and the entry date
    // filled. Any other nationality code passes them all.
    if (brasileiro && Vazio(p.cod_mun) && Vazio(p.portaria))
        adverte(QStringLiteral("0381"), QStringLiteral("Portaria"), linha);
    if (estrangeiro && !Vazio(p.cod_mun))
        adverte(QStringLiteral("0382"), QStringLiteral("Município"), linha);
    if (estrangeiro && !Vazio(p.portaria))
        adverte(QStringLiteral("0383"), QStringLiteral("Portaria"), linha);
    if (estrangeiro && !Vazio(p.dt_natur))
        adverte(QStringLiteral("0384"), QStringLiteral("Data Natur."), linha);
    if (estrangeiro && Vazio(p.data_entra))
        adverte(QStringLiteral("0385"), QStringLiteral("Data Entr."), linha);

    // The blank tests must come before Data, which ends the whole check on a text it cannot
    // convert. Comparing dates rather than texts makes 05/03/1980 and 1980-03-05 equal.
    if (!Vazio(p.dtemiident) && !Vazio(p.data_nasc)
        && Data(p.dtemiident, "dtemiident") == Data(p.data_nasc, "data_nasc"))
        adverte(QStringLiteral("0386"), kProfissionais, linha);
    if (!Vazio(p.data_entra) && !Vazio(p.data_nasc)
        && Data(p.data_entra, "data_entra") == Data(p.data_nasc, "data_nasc"))
        adverte(QStringLiteral("0387"), kProfissionais, linha);
    // Naturalisation on the day of birth is already reported, whereas the next rule accepts one
    // dated today.
    if (!Vazio(p.dt_natur) && !Vazio(p.data_nasc) && Data(p.dt_natur, "dt_natur") <= Data(p.data_nasc, "data_nasc"))
        adverte(QStringLiteral("0388"), kProfissionais, linha);
    if (!Vazio(p.dt_natur) && Data(p.dt_natur, "dt_natur") > QDate::currentDate())
        adverte(QStringLiteral("0389"), kProfissionais, linha);

    // Also applies to a professional without any links, whose rows then carry "Sem Vínculo".
    if (w.semVinculoWux) {
        const struct {
            const QString &valor;
            // Decoded with fromUtf8 below, so the source has to stay in UTF-8 for the accented
            // names to come out right.
            const char *campo;
        } completude[] = {{p.ind_nacio, "Nacionalidade "}, {p.numero, "Numero "},
                          {p.cod_cep, "Cep "},             {p.logradouro, "Logradouro "},
                          {p.codescolar, "Escolaridade "}, {p.nome_mae, "Nome da Mãe "},
                          {p.bairrodist, "Bairo Dist. "},  {p.data_nasc, "Data de Nascimento "},
                          {p.sexo, "Sexo "}};
        // Every blank field adds its own row, all with code 0123 and in the order of the table.
        for (const auto &item : completude) {
            if (Vazio(item.valor))
                adverte(QStringLiteral("0123"), QString::fromUtf8(item.campo), linha);
        }
        // One document is enough: an identity number or a certificate.
        if (Vazio(p.num_ident) && Vazio(p.cod_certid))
            adverte(QStringLiteral("0835"), QStringLiteral("Identidade "), linha);
    }

    if (!Vazio(w.chaveSaudeFamilia))
        adverte(QStringLiteral("0306"), kProfissionais, w.chaveSaudeFamilia);
    if (!Vazio(w.chaveCboExtinto))
        adverte(QStringLiteral("1000"), kProfissionais, w.chaveCboExtinto);
    // The flag and its key both come from the last link, so the row names that link's
    // establishment.
    if (w.semCarga)
        adverte(QStringLiteral("0241"), QStringLiteral("Dados Profissional"), w.chaveSemCarga);
    if (w.escolaridade)
        adverte(QStringLiteral("0168"), QStringLiteral("Profissional"), linha);

    const TParametrosSql cpf{{QStringLiteral("cpf_prof"), p.cpf_prof}};
    const QString sqlInformacao = QStringLiteral(
        "select 1 from NPRAX080 where TIPO_INFORMACAO = 'A' and CPF_PROF = cast(:cpf_prof as varchar(40))");
    if (ExisteRegistroRegra(Consulta(sqlInformacao), sqlInformacao, cpf, QString(),
                            QStringLiteral("informação do profissional (NPRAX080)")))
        adverte(QStringLiteral("0638"), QStringLiteral("Profissional"), linha);

    const TParametrosSql cpfProf{{QStringLiteral("cpf_prof"), p.cpf_prof}, {QStringLiteral("prof_id"), p.prof_id}};
    // A justification names the establishment by its registry number in
    // characters 7 to 13 of its key. The lists are read from the
    // professional's CPF outwards: a base has far more establishments than
    // one professional has list rows.
    const QString justificadas = QStringLiteral(
        "select distinct a.unidade_id from %1 l join lprax004 a on a.volk = l.co_volk where l.cpf_prof = "
        "cast(:cpf_prof as varchar(40)) and not exists (select 1 from lprax074 j where j.prof_id = cast(:prof_id as "
        "varchar(40)) and substring(j.unidade_id from 7 for 7) = a.volk and j.fl_artigo_port = '%2')");
    // The two-argument form of arg fills table and article in one pass. For this rule the list is
    // nprax075 and only a justification under article 3 silences an establishment; the next rule
    // uses nprax077 and article 5. In a key such as 3550301234567 the compared part is 1234567.
    AdverteCargaHoraria(r, p, QStringLiteral("0593"), justificadas.arg(QStringLiteral("nprax075"), QStringLiteral("3")),
                        cpfProf, QStringLiteral("carga horária (nprax075)"));
    AdverteCargaHoraria(r, p, QStringLiteral("0597"), justificadas.arg(QStringLiteral("nprax077"), QStringLiteral("5")),
                        cpfProf, QStringLiteral("carga horária (nprax077)"));
    // No justification is considered here, so every listed establishment gets a row. The statement
    // has no prof_id parameter and is given the CPF alone.
    AdverteCargaHoraria(r, p, QStringLiteral("0566"),
                        QStringLiteral("select distinct a.unidade_id from nprax071 l join lprax004 a on a.volk = "
                                       "l.co_volk where l.cpf_prof = cast(:cpf_prof as varchar(40))"),
                        cpf, QStringLiteral("carga horária (nprax071)"));
    // The list is asked only whether it holds the CPF. If it does, each establishment linked to
    // the professional gets one row, even with several links in it.
    AdverteCargaHoraria(r, p, QStringLiteral("0634"),
                        QStringLiteral("select distinct v.unidade_id from lprax021 v where v.prof_id = cast(:prof_id as "
                                       "varchar(40)) and exists (select 1 from nprax068 n where n.cpf_prof = "
                                       "cast(:cpf_prof as varchar(40)))"),
                        cpfProf, QStringLiteral("carga horária (nprax068)"));
}

} // namespace

TPreparadasAdvertenciaProf::TPreparadasAdvertenciaProf()
{
    // An inner scope uses the statements of the outer one.
    m_dono = !g_preparadas;
    if (m_dono)
        g_preparadas = new TPreparadas;
}

TPreparadasAdvertenciaProf::~TPreparadasAdvertenciaProf()
{
    if (!m_dono)
        return;
    delete g_preparadas;
    // Lets Consulta go back to qryConsulta1 and the next scope become the owner; a pointer left
    // behind would lead to deleted queries.
    g_preparadas = nullptr;
}

TArraytrprax05 AdverteRegrasProfissional(const TProfissional &profissional, bool individual)
{
    TArraytrprax05 resultado;
    // The rules write into resultado by reference while the helper runs them. The individual flag
    // affects nothing but the progress bar, so both modes raise the same warnings.
    ExecutaRegrasConsist(resultado, [&] { Regras(profissional, individual, resultado); });
    return resultado;
}
