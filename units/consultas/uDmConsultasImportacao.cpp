// What the movement import and the import from other systems need of the
// query data module: when and where a movement file was generated, read
// from its name; the openers of the reports of imports done and of the
// import from other systems; and the checks the movement import makes while
// it merges an incoming file's rows.
//
// Every value reaches its statement as a parameter.
#include "uDmConsultas.h"

#include "uDmConsultasAbertura.h"
#include "uDmMain.h"

namespace {

// Characters p to q (1-based) of the name; shorter or empty past its end.
QString Trecho(const QString &nome, int p, int q) { return nome.mid(p - 1, q - p + 1); }

// Where the pieces of a movement file's name lie.
struct FormaNome {
    // Positions count from 1, as Trecho takes them. Day, month, hour and minute are two characters
    // long and the year is four, so a date at 11 runs: day 11-12, month 13-14, year 15-18, hour
    // 19-20, minute 21-22.
    int dia, mes, ano, hora, minuto; // first position of each piece
    int codigo;                      // first position of the six-character code; 0 none
};

// The length of the name picks the layout; only 39 needs a look at its characters as well. A
// length not listed takes the default layout without an error, so the caller gets whatever lies at
// those positions, empty past the name's end.
FormaNome Forma(const QString &nome)
{
    switch (nome.size()) {
    case 36: return {11, 13, 15, 19, 21, 5};
    case 33: return {8, 10, 12, 16, 18, 0};
    case 39:
        if (nome.startsWith(QLatin1String("VOLKST")))
            return {20, 22, 24, 28, 30, 7};
        // at(5) is the sixth character, counted from 0 unlike the positions returned. Anything but
        // '0' there means a code at 8 to 13 with the date right after it at 14; '0' means no code
        // and the date at 20.
        if (nome.at(5) != u'0')
            return {14, 16, 18, 22, 24, 8};
        return {20, 22, 24, 28, 30, 0};
    default: return {19, 21, 23, 27, 29, 6};
    }
}

// The date-time of a tprax002 row as the movement file writes it.
QDateTime DataHoraConsulta(const QString &texto)
{
    const QString t = texto.trimmed();
    for (const char *formato : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "dd/MM/yyyy"}) {
        // fromString accepts only a text that fits the whole format, so the forms are tried in
        // turn: "05/03/2024 14:30" fails the first for want of seconds and passes the second. A
        // date alone gives midnight.
        const QDateTime dataHora = QDateTime::fromString(t, QLatin1String(formato));
        if (dataHora.isValid())
            return dataHora;
    }
    // An empty text ends here too. The message quotes the text as received, before trimming.
    throw db::Error(QStringLiteral("'%1' não é uma data e hora válida").arg(texto));
}

// Binds the import's date-time, the key of these reports.
auto DataHoraImportacao(const QDateTime &dataHora)
{
    // The lambda holds its own copy of the date-time, so it may run after the argument is gone. A
    // statement given this binder must call its parameter pDT_HR_IMPORTACAO.
    return [dataHora](db::Query &q) { q.setDateTime(QStringLiteral("pDT_HR_IMPORTACAO"), dataHora); };
}

} // namespace

void TdmConsultas::InterpretaNomeArquivoMovimento(const QString &nome, QString &origem, QString &dataHora)
{
    // With 36 characters and "150320241045" at 11 to 22, dataHora becomes "15/03/2024 10:45". The
    // pieces are only cut out and joined; nothing here checks that they are digits or a real date.
    const FormaNome f = Forma(nome);
    dataHora = Trecho(nome, f.dia, f.dia + 1) + u'/' + Trecho(nome, f.mes, f.mes + 1) + u'/'
               + Trecho(nome, f.ano, f.ano + 3) + u' ' + Trecho(nome, f.hora, f.hora + 1) + u':'
               + Trecho(nome, f.minuto, f.minuto + 1);
    // This form has codigo 0 as well, so it must be tested first; otherwise its two-character
    // origin would be lost to the clear below.
    if (nome.size() == 33) {
        origem = Trecho(nome, 6, 7);
    } else if (f.codigo == 0) {
        origem.clear();
    } else {
        const QString codigo = Trecho(nome, f.codigo, f.codigo + 5);
        QString nomeMun;
        BuscaNomeMunicipioOuEstado(codigo, nomeMun);
        origem = codigo + QStringLiteral(" - ") + nomeMun;
    }
}

bool TdmConsultas::AbreRlImportacoesRealizadas(const QDateTime &dataHora)
{
    return AbreCursorRl("AbreRlImportacoesRealizadas", qryConsultaRel1, LeituraRl::DoChamador,
                        QStringLiteral("select TP_IMPORTACAO, INDGESTOR, COD_MUN_GESTOR from lprax093 "
                                       "where DT_HR_IMPORTACAO = :pDT_HR_IMPORTACAO"),
                        {}, DataHoraImportacao(dataHora));
}

bool TdmConsultas::AbreRlImportacoesRealizadasDetalhe(const QDateTime &dataHora)
{
    // Runs on qryConsultaRel1, as AbreRlImportacoesRealizadas does, so the two reports take turns
    // on one query.
    return AbreCursorRl("AbreRlImportacoesRealizadasDetalhe", qryConsultaRel1, LeituraRl::DoChamador,
                        QStringLiteral("select NM_ARQUIVO_IMP, GESTOR_ORIGEM, QTDE_ESTAB, QTDE_PROF, QTDE_VINC_PROF, "
                                       "QTDE_EQUIPES from lprax094 where DT_HR_IMPORTACAO = :pDT_HR_IMPORTACAO "
                                       "order by SEQUENCIA"),
                        {}, DataHoraImportacao(dataHora));
}

bool TdmConsultas::AbreRlInconsistImportaOutrosSistemas()
{
    // No key and no order: the whole of trprax09 is read, in whatever order the database gives it.
    return AbreCursorRl("AbreRlInconsistImportaOutrosSistemas", qryConsultaRel1, LeituraRl::DoChamador,
                        QStringLiteral("select TIPODETALHE, DETALHE1, DETALHE2 from trprax09"), {});
}

bool TdmConsultas::AbreRlProfImportaOutrosSistemas(const QDateTime &dataHora)
{
    return AbreCursorRl("AbreRlProfImportaOutrosSistemas", qryConsultaRel1, LeituraRl::DoChamador,
                        QStringLiteral("select CPF_PROF, NOME_PROF, PROF_ID from lprax089 "
                                       "where DT_HR_IMPORTACAO = :pDT_HR_IMPORTACAO order by NOME_PROF"),
                        {}, DataHoraImportacao(dataHora));
}

bool TdmConsultas::AbreRlProfImportaOutrosSistemasDetalhe(const QString &profId, const QDateTime &dataHora)
{
    // Uses qryConsultaRel2 because the professionals are read on qryConsultaRel1, which can then
    // stay on the current one while its rows are listed. The left joins keep a row whose unit or
    // CBO is not in the joined table; those columns then come null.
    return AbreCursorRl("AbreRlProfImportaOutrosSistemasDetalhe", qryConsultaRel2, LeituraRl::DoChamador,
                        QStringLiteral("select v.COD_CBO, v.TP_WUX_NAO_WUX, v.IND_VINC, v.CG_HORAAMB, v.CGHORAHOSP, "
                                       "v.CGHORAOUTR, e.VOLK, e.NOME_FANTA, c.DESCRICAO DESC_CBO from lprax090 v "
                                       "left join lprax004 e on e.UNIDADE_ID = v.UNIDADE_ID "
                                       "left join nprax026 c on c.COD_CBO = v.COD_CBO "
                                       "where v.PROF_ID = :prof_id and v.DT_HR_IMPORTACAO = :pDT_HR_IMPORTACAO "
                                       "order by e.NOME_FANTA, c.DESCRICAO"),
                        {{"prof_id", profId}}, DataHoraImportacao(dataHora));
}

// With a CPF that matches no row the answer is false even if profId exists; profId counts only
// when cpf is empty.
bool TdmConsultas::ExisteProfissional(const QString &cpf, const QString &profId)
{
    db::Query &q = m_main.qryConsulta1;
    LeituraDoChamador leitura(q);
    consultas::Fecha fecha(q);
    // A CPF given decides alone.
    if (!cpf.isEmpty())
        consultas::Abre(q, QStringLiteral("select first 1 prof_id from lprax018 where cpf_prof = :cpf_prof"),
                        {{"cpf_prof", cpf}});
    else
        consultas::Abre(q, QStringLiteral("select first 1 prof_id from lprax018 where prof_id = :prof_id"),
                        {{"prof_id", profId}});
    return !q.eof();
}

namespace {

// The read of a check: its own (restarted before, ended after) unless the
// caller runs it inside its transaction.
class LeituraVerificacao {
public:
    LeituraVerificacao(TdmMain &main, bool emTransacao) : m_main(main), m_propria(!emTransacao)
    {
        if (m_propria)
            m_main.ReiniciaConsulta(true);
    }
    ~LeituraVerificacao()
    {
        if (m_propria)
            m_main.ReiniciaConsulta(false);
    }
    // A copy would end the same read a second time in its destructor.
    LeituraVerificacao(const LeituraVerificacao &) = delete;
    LeituraVerificacao &operator=(const LeituraVerificacao &) = delete;
private:
    TdmMain &m_main;
    bool m_propria;
};

} // namespace

// temVinculoWux has three outcomes: empty when the professional is not in lprax018, otherwise "S"
// or "N". It is cleared first so that a value left by the caller does not survive a false result.
bool TdmConsultas::ExisteProfissionalVinculoWux(const QString &profId, bool emTransacao, QString &temVinculoWux)
{
    temVinculoWux.clear();
    bool existe = false;
    {
        // The block makes this read end before ProfTemVinculoWux starts one of its own; nested,
        // the inner one would restart and end the read this one still holds. Locals are destroyed
        // in reverse order, so leitura, declared first, goes last.
        LeituraVerificacao leitura(m_main, emTransacao);
        db::Query &q = qryConsultaRl1;
        LeituraDoChamador chamador(q);
        consultas::Fecha fecha(q);
        consultas::Abre(q, QStringLiteral("select first 1 prof_id from lprax018 where prof_id = :prof_id"),
                        {{"prof_id", profId}});
        // Kept in a variable because the answer is needed after the block, when the read is over.
        existe = !q.eof();
    }
    if (existe)
        temVinculoWux = ProfTemVinculoWux(profId, emTransacao) ? QStringLiteral("S") : QStringLiteral("N");
    return existe;
}

bool TdmConsultas::ProfTemVinculoWux(const QString &profId, bool emTransacao)
{
    LeituraVerificacao leitura(m_main, emTransacao);
    db::Query &q = qryConsultaRl2;
    LeituraDoChamador chamador(q);
    consultas::Fecha fecha(q);
    // One row flagged 'S' is enough. A professional with no row in lprax021 and one whose rows all
    // carry another flag both give false.
    consultas::Abre(q,
                    QStringLiteral("select first 1 prof_id from lprax021 where prof_id = :prof_id and "
                                   "tp_wux_nao_wux = 'S'"),
                    {{"prof_id", profId}});
    return !q.eof();
}

// Fills the six fields that ExisteConsultaHistorico compares. The date-time stays text here and is
// parsed only there, so a malformed one passes this step and throws in that one.
void TdmConsultas::LeConsultaHistorico(const TCampos &dados, TTPRAX002 &consulta)
{
    consulta.cod_mun_gestor = consultas::Aparado(dados, "cod_mun_gestor");
    consulta.volk_consulta = consultas::Aparado(dados, "volk_consulta");
    consulta.comp_consulta = consultas::Aparado(dados, "comp_consulta");
    consulta.dt_hr_consulta = consultas::Aparado(dados, "dt_hr_consulta");
    consulta.nu_versao = consultas::Aparado(dados, "nu_versao");
    consulta.usuario = consultas::Aparado(dados, "usuario");
}

bool TdmConsultas::ExisteConsultaHistorico(const TTPRAX002 &consulta)
{
    // The date-time is compared by value, whatever the text's form.
    const QDateTime dataHora = DataHoraConsulta(consulta.dt_hr_consulta);
    db::Query &q = qryConsulta1;
    LeituraDoChamador leitura(q);
    consultas::Fecha fecha(q);
    q.close();
    // pdt_hr_consulta is left out of the list of text parameters because it is bound as a
    // date-time. The five names listed must stay in step with the setText calls below.
    q.setSql(consultas::ComoTexto(
        QStringLiteral("select first 1 cod_mun_gestor from tprax002 where cod_mun_gestor = :cod_mun_gestor and "
                       "volk_consulta = :volk_consulta and comp_consulta = :comp_consulta and "
                       "dt_hr_consulta = :pdt_hr_consulta and nu_versao = :nu_versao and usuario = :usuario"),
        {"cod_mun_gestor", "volk_consulta", "comp_consulta", "nu_versao", "usuario"}));
    q.setText(QStringLiteral("cod_mun_gestor"), consulta.cod_mun_gestor);
    q.setText(QStringLiteral("volk_consulta"), consulta.volk_consulta);
    q.setText(QStringLiteral("comp_consulta"), consulta.comp_consulta);
    q.setDateTime(QStringLiteral("pdt_hr_consulta"), dataHora);
    q.setText(QStringLiteral("nu_versao"), consulta.nu_versao);
    q.setText(QStringLiteral("usuario"), consulta.usuario);
    q.open();
    return !q.eof();
}
