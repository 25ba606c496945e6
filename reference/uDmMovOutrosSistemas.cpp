// The import of professionals and links from a manager's other systems: one
// fixed-width text file whose records "1" are professionals and whose other
// records are links of the professional read before them. Every record is
// checked against the registry's domain tables; what passes is saved through
// the write module, what fails goes to TRPRAX09 with its reason. Both
// databases are backed up first and put back when a save fails, so nothing
// else may write meanwhile: the import holds the exclusive lock of its
// function, and is refused while any other lock exists.
#include "uDmMov.h"

#include "Cp1252.h"
#include "uDlgPadrao.h"
#include "uDmCadastros.h"
#include "uDmMovInterno.h"
#include "uFuncoes.h"
#include "uValidacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>

#include <cmath>

namespace {

// The menu code of the import, whose lock it holds while it runs.
constexpr int kFuncaoImportaOutrosSistemas = 5001400;

// The message loop runs even without a label, to keep the window painted during the import.
// Whatever it delivers therefore runs in the middle of the import.
void Rotulo(QLabel *label, const QString &texto)
{
    if (label)
        label->setText(texto);
    QCoreApplication::processEvents();
}

// Columns counted from 1, trimmed as every field of the file is.
QString Corte(const QString &linha, int coluna, int largura)
{
    // A line that ends before the column gives an empty field, and one that ends inside it gives
    // what is there, so short lines reach the checks as missing data and not as an error.
    return linha.mid(coluna - 1, largura).trimmed();
}

// Builds the professional's key from the CPF: "12345678901" becomes "0000012345678901". A text
// longer than 16 would stay whole, and an empty CPF would give sixteen zeros, which is why the
// emptiness test looks at the CPF and not at the key.
QString Chave16(const QString &cpf)
{
    return cpf.rightJustified(16, QLatin1Char('0'));
}

// True for a whole number from zero up. An empty text is not a number here, so the caller turns
// blanks into "0" first; "-4" and "4h" are refused.
bool Inteiro(const QString &texto)
{
    bool ok = false;
    const qlonglong v = texto.toLongLong(&ok);
    return ok && v >= 0;
}

// The lines of the file, in the Windows code page, without their line ends.
bool LeLinhas(const QString &arquivo, QStringList &linhas)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Decoded before any cut: this code page has one byte per character, so a column of the file
    // is also an index in the string, accented letters included.
    const QString texto = platform::fromCp1252(f.readAll());
    linhas = texto.split(QLatin1Char('\n'));
    for (QString &l : linhas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // A line end after the last record leaves one empty piece, which is not a record: "A\r\nB\r\n"
    // gives A and B. An empty file gives no lines.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return true;
}

} // namespace

// Cuts m_linhaOutros into the held professional or the held link, by its first character. A link
// line leaves m_profOutros untouched, so the professional read before stays available to the
// rejection records of the links that follow.
void TdmMov::LeLinhaOutrosSistemas()
{
    const QString &l = m_linhaOutros;
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (l.left(1) == u"1") {
        TProfissional &p = m_profOutros;
        // Emptied first, so that nothing of the previous professional remains in fields that this
        // record does not fill.
        LimpaProfissional(p);
        p.cpf_prof = Corte(l, 2, 11);
        p.pispasep = Corte(l, 13, 11);
        p.nome_prof = Corte(l, 24, 60);
        p.nome_mae = Corte(l, 84, 60);
        p.data_nasc = Corte(l, 144, 10);
        p.cod_mun = Corte(l, 154, 7);
        p.sexo = Corte(l, 161, 1);
        // Column 162 is skipped. Further on, columns 664 to 667 and 771 to 791 are skipped too, so
        // a position cannot be worked out by adding up the widths alone.
        p.num_livro = Corte(l, 163, 8);
        p.num_folha = Corte(l, 171, 4);
        p.num_termo = Corte(l, 175, 8);
        p.codorgemis = Corte(l, 183, 2);
        p.data_emiss = Corte(l, 185, 10);
        p.num_ident = Corte(l, 195, 14);
        p.sigla_est = Corte(l, 209, 2);
        p.dtemiident = Corte(l, 211, 10);
        p.data_entra = Corte(l, 221, 10);
        p.ctps_numer = Corte(l, 231, 7);
        p.serie = Corte(l, 238, 5);
        p.sigestctps = Corte(l, 243, 2);
        p.dtemisctps = Corte(l, 245, 10);
        p.logradouro = Corte(l, 255, 60);
        p.numero = Corte(l, 315, 10);
        p.complement = Corte(l, 325, 60);
        p.bairrodist = Corte(l, 385, 60);
        p.cod_cep = Corte(l, 445, 8);
        p.sigla_uf = Corte(l, 453, 2);
        p.codescolar = Corte(l, 455, 2);
        p.cod_certid = Corte(l, 457, 2);
        p.ind_nacio = Corte(l, 459, 1);
        p.nome_carto = Corte(l, 460, 60);
        p.cod_banco = Corte(l, 520, 3);
        p.nome_pais = Corte(l, 523, 60);
        p.num_agenc = Corte(l, 583, 5);
        p.conta_cc = Corte(l, 588, 14);
        p.cod_cns = Corte(l, 602, 60);
        p.cd_raca = Corte(l, 662, 2);
        p.nome_pai = Corte(l, 668, 60);
        p.telefone = Corte(l, 728, 40);
        p.cd_tp_logr = Corte(l, 768, 3);
        p.portaria = Corte(l, 792, 16);
        p.dt_natur = Corte(l, 808, 10);
        p.cd_pais = Corte(l, 818, 3);
        p.cod_mun_res = Corte(l, 821, 6);
        p.uf_res = Corte(l, 827, 2).toUpper();
        p.co_etnia = Corte(l, 829, 3);
        p.no_email = Corte(l, 832, 60);
        p.co_pais_resid = Corte(l, 892, 3);
        p.nu_carteira_hab = Corte(l, 895, 15);
        p.dt_emis_carteira_hab = Corte(l, 910, 10);
        p.uf_carteira_hab = Corte(l, 920, 2);
        // A provisional key, from the CPF as the file has it; ValidaProfissionalOutrosSistemas
        // pads the CPF and builds both keys again.
        p.prof_id = Chave16(p.cpf_prof);
        p.prof_idNovo = p.prof_id;
        p.statusmov = QStringLiteral("1");
        p.usuario = dmMain->RetornaUsuario();
        p.data_atu = hoje;
        return;
    }
    TVinculoProf &v = m_vincOutros;
    // A fresh value, so that no field of the previous link, such as the unidade_id found for it,
    // passes to this one.
    v = TVinculoProf();
    // The link's key comes from its own CPF columns and not from the professional line before it.
    v.prof_id = Chave16(Corte(l, 2, 11));
    // Cut 31 wide although a valid code has 7 characters, so that a longer one is seen as such by
    // the length check and not shortened into another code.
    m_volkOutros = Corte(l, 13, 31);
    v.cod_cbo = Corte(l, 44, 6);
    v.tp_wux_nao_wux = Corte(l, 50, 1);
    v.ind_vinc = Corte(l, 51, 6);
    v.cghoraoutr = Corte(l, 57, 3);
    v.cg_horaamb = Corte(l, 60, 3);
    v.cghorahosp = Corte(l, 63, 3);
    v.conselhoid = Corte(l, 66, 2);
    v.n_registro = Corte(l, 68, 60);
    v.dt_entrada = Corte(l, 128, 10);
    v.sg_uf_crm = Corte(l, 138, 2).toUpper();
    v.tp_preceptor = Corte(l, 140, 1);
    v.tp_residente = Corte(l, 141, 1);
    v.nu_cnpj_det_vinc = Corte(l, 142, 14);
    v.statusmov = QStringLiteral("1");
    v.usuario = dmMain->RetornaUsuario();
    v.data_atu = hoje;
}

// Tells whether a value exists in a domain table, asking for one row at most: "nprax013", "sigla"
// and "SP" ask "select first 1 1 from nprax013 where sigla = :valor". A database error is logged
// and answers false, so the record is rejected and not saved unchecked. An empty value is looked
// up like another; checks of optional fields must test for it first.
bool TdmMov::ExisteDominioOutrosSistemas(const char *tabela, const char *coluna, const QString &valor)
{
    // Table and column come from the checks below, never from the file.
    bool existe = false;
    try {
        // The query object is shared by these lookups, so it is closed before its text changes and
        // again after the answer.
        qryConsulta1.close();
        qryConsulta1.setSql(QStringLiteral("select first 1 1 from %1 where %2 = :valor")
                                .arg(QLatin1String(tabela), QLatin1String(coluna)));
        qryConsulta1.setText(QStringLiteral("valor"), valor);
        qryConsulta1.open();
        existe = !qryConsulta1.eof();
        qryConsulta1.close();
    } catch (const db::Error &e) {
        qryConsulta1.close();
        GravaLogErro(QStringLiteral("uDmMov - ExisteDominioOutrosSistemas - 001 - ") + e.message());
    }
    return existe;
}

// Writes one rejection row, in a Gravacao of its own. Type, professional and link come from the
// members and not from parameters, so it must be called while the rejected line is still the held
// one. A failure to write is logged and not returned: the import goes on without that row.
void TdmMov::GravaInconsistenciaOutrosSistemas(const QString &motivo)
{
    const bool vinculo = m_linhaOutros.left(1) != u"1";
    QString detalhe2 = motivo;
    // Several links can follow one professional, so the establishment and the CBO are added to
    // tell which of them was rejected.
    if (vinculo)
        detalhe2 += QStringLiteral(" (VOLK : ") + m_volkOutros + QStringLiteral(" / CBO : ") + m_vincOutros.cod_cbo
                    + QLatin1Char(')');
    movimento::Gravacao g(true);
    if (!g.Pronta()) {
        GravaLogErro(QStringLiteral("uDmMov 17829 ") + QStringLiteral("Falha ao iniciar a transação"));
        return;
    }
    bool ok = true;
    try {
        qryUpdate1.setSql(
            QStringLiteral("insert into trprax09 (tipodetalhe, detalhe1, detalhe2) values (:tipo, :detalhe1, :detalhe2)"));
        qryUpdate1.setText(QStringLiteral("tipo"), m_linhaOutros.left(1));
        // For a link this is the professional line read before it. The file's fields give at most
        // 11 + 3 + 60 = 74 characters, within the 80 of the cut.
        qryUpdate1.setText(QStringLiteral("detalhe1"),
                           (m_profOutros.cpf_prof + QStringLiteral(" - ") + m_profOutros.nome_prof).left(80));
        qryUpdate1.setText(QStringLiteral("detalhe2"), detalhe2.left(255));
        qryUpdate1.exec();
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmMov 17829 ") + e.message());
        ok = false;
    }
    g.Encerra(ok, QStringLiteral("uDmMov 17829 "));
}

// Normalises the CPF and its keys in m_profOutros, then goes through the rules until one fails,
// which is recorded. True means that the held professional can be saved. Nationality "1" asks for
// a birth municipality and refuses an entry date; "2" refuses the municipality and asks for a
// country and a valid entry date.
bool TdmMov::ValidaProfissionalOutrosSistemas()
{
    TProfissional &p = m_profOutros;
    // Restores leading zeros lost in the file: "1234567890" becomes "01234567890". An empty CPF is
    // left empty, as padding would turn it into eleven zeros and hide it from the first rule.
    if (!p.cpf_prof.isEmpty()) {
        p.cpf_prof = p.cpf_prof.rightJustified(11, QLatin1Char('0'));
        p.prof_id = Chave16(p.cpf_prof);
        p.prof_idNovo = p.prof_id;
    }
    auto uf = [this](const QString &sigla) { return ExisteDominioOutrosSistemas("nprax013", "sigla", sigla); };
    auto dado = [](const QString &s) { return !DataVazia(s); };
    // The checks in their order; the first that fails gives the reason.
    const std::pair<std::function<bool()>, QString> regras[] = {
        {[&] { return p.cpf_prof.isEmpty(); }, QStringLiteral("CPF não informado")},
        {[&] { return !ValidaCPF(p.cpf_prof); }, QStringLiteral("CPF Inválido : ") + p.cpf_prof},
        {[&] { return !p.pispasep.isEmpty() && !ValidaPisPasep(p.pispasep); },
         QStringLiteral("PIS/PASEP inválido : ") + p.pispasep},
        {[&] { return p.nome_prof.isEmpty(); }, QStringLiteral("Nome do Profissional não informado")},
        {[&] { return p.sexo != u"F" && p.sexo != u"M"; }, QStringLiteral("Sexo Inválido : ") + p.sexo},
        {[&] { return p.num_ident.isEmpty(); }, QStringLiteral("Número da Identidade não informado")},
        {[&] { return !uf(p.sigla_est); },
         QStringLiteral("UF do Orgão Emissor da Identidade Inválida : ") + p.sigla_est},
        {[&] { return !p.sigestctps.isEmpty() && !uf(p.sigestctps); },
         QStringLiteral("UF da Carteira de Trabalho Inválida : ") + p.sigestctps},
        {[&] { return p.logradouro.isEmpty(); }, QStringLiteral("Logradouro não informado")},
        {[&] { return p.numero.isEmpty(); }, QStringLiteral("Número do Logradouro não informado")},
        {[&] {
             // The municipality found serves as proof that the CEP exists; its name is not used
             // further.
             QString municipio;
             dmConsultas->BuscaMunicipioPorCep(p.cod_cep, QString(), municipio, false, QString());
             return municipio.isEmpty();
         },
         QStringLiteral("CEP do Logradouro inválido : ") + p.cod_cep},
        {[&] { return !ExisteDominioOutrosSistemas("nprax005", "cod_mun", p.cod_mun_res); },
         QStringLiteral("Código do Município de Residência Inválido : ") + p.cod_mun_res},
        {[&] { return !uf(p.uf_res); }, QStringLiteral("UF do Logradouro Inválida : ") + p.uf_res},
        {[&] { return !ExisteDominioOutrosSistemas("nprax031", "codescolar", p.codescolar); },
         QStringLiteral("Código do Grau de Escolaridade Inválido : ") + p.codescolar},
        {[&] { return !p.cod_certid.isEmpty() && !ExisteDominioOutrosSistemas("nprax032", "cod_certid", p.cod_certid); },
         QStringLiteral("Código da Certidão / Tipo Inválido : ") + p.cod_certid},
        {[&] { return p.ind_nacio != u"1" && p.ind_nacio != u"2" && p.ind_nacio != u"3"; },
         QStringLiteral("Nacionalidade do Profissional Inválida : ") + p.ind_nacio},
        {[&] { return p.ind_nacio == u"1" && p.cod_mun.isEmpty(); },
         QStringLiteral("Código do Município de Nascimento não informado")},
        {[&] { return p.ind_nacio == u"1" && !ExisteDominioOutrosSistemas("nprax005", "cod_mun", p.cod_mun); },
         QStringLiteral("Código do município de nascimento inválido : ") + p.cod_mun},
        {[&] { return p.ind_nacio == u"1" && dado(p.data_entra); },
         QStringLiteral("Data de Entrada no Brasil somente deve ser informada para Nacionalidade Estrangeira ou "
                        "Naturalizada")},
        {[&] { return p.ind_nacio == u"2" && !p.cod_mun.isEmpty(); },
         QStringLiteral("Código do município de nascimento não deve ser informado para nacionalidade estrangeira")},
        {[&] { return p.ind_nacio == u"2" && p.cd_pais.isEmpty(); },
         QStringLiteral("Código do País de Nascimento não informado para nacionalidade estrangeira")},
        {[&] { return p.ind_nacio == u"2" && !ExisteDominioOutrosSistemas("nprax036", "cd_pais", p.cd_pais); },
         QStringLiteral("Código do Pais de Nascimento Inválido : ") + p.cd_pais},
        {[&] { return p.ind_nacio == u"2" && !dado(p.data_entra); },
         QStringLiteral("Data de Entrada no Brasil não informada para nacionalidade estrangeira")},
        {[&] { return p.ind_nacio == u"2" && !DataValida(p.data_entra); },
         QStringLiteral("Data de Entrada no Brasil inválida : ") + p.data_entra},
        {[&] { return !p.cod_banco.isEmpty() && !ExisteDominioOutrosSistemas("lprax023", "cod_banco", p.cod_banco); },
         QStringLiteral("Código do Banco do Profissional Inválido : ") + p.cod_banco},
        {[&] { return !p.num_agenc.isEmpty() && !ExisteDominioOutrosSistemas("lprax024", "num_agen", p.num_agenc); },
         QStringLiteral("Número da Agência Bancária Inválido : ") + p.num_agenc},
        {[&] { return !p.cd_raca.isEmpty() && !ExisteDominioOutrosSistemas("nprax038", "cd_raca", p.cd_raca); },
         QStringLiteral("Código da Raça / Cor Inválido : ") + p.cd_raca},
        {[&] { return !p.cd_tp_logr.isEmpty() && !ExisteDominioOutrosSistemas("nprax037", "cd_tp_logr", p.cd_tp_logr); },
         QStringLiteral("Código do Tipo de Logradouro Inválido : ") + p.cd_tp_logr},
        {[&] { return !dado(p.data_nasc); }, QStringLiteral("Data de Nascimento não informada")},
        {[&] { return !DataValida(p.data_nasc); }, QStringLiteral("Data de Nascimento Inválida : ") + p.data_nasc},
        {[&] { return !dado(p.dtemiident); }, QStringLiteral("Data de Emissão da Identidade não informada")},
        {[&] { return !DataValida(p.dtemiident); },
         QStringLiteral("Data de Emissão da Identidade Inválida : ") + p.dtemiident},
        {[&] { return dado(p.data_emiss) && !DataValida(p.data_emiss); },
         QStringLiteral("Data de Emissão da Certidão Inválida : ") + p.data_emiss},
        {[&] { return dado(p.dtemisctps) && !DataValida(p.dtemisctps); },
         QStringLiteral("Data de Emissão da Carteira de Trabalho Inválida : ") + p.dtemisctps},
        {[&] { return dado(p.dt_natur) && !DataValida(p.dt_natur); },
         QStringLiteral("Data de Naturalização no Brasil Inválida : ") + p.dt_natur},
        {[&] { return !p.co_etnia.isEmpty() && !ExisteDominioOutrosSistemas("nprax070", "co_etnia", p.co_etnia); },
         QStringLiteral("Código da Etnia Inválido : ") + p.co_etnia},
        {[&] {
             return !p.co_pais_resid.isEmpty() && !ExisteDominioOutrosSistemas("nprax036", "cd_pais", p.co_pais_resid);
         },
         QStringLiteral("Código do Pais de Residência Inválido : ") + p.co_pais_resid},
        {[&] { return !p.uf_carteira_hab.isEmpty() && !dmConsultas->ExisteUf(p.uf_carteira_hab); },
         QStringLiteral("UF da Carteira de Habilitação inválida : ") + p.uf_carteira_hab},
        {[&] { return dado(p.dt_emis_carteira_hab) && !DataValida(p.dt_emis_carteira_hab); },
         QStringLiteral("Data de Emissão da Carteira de Habilitação inválida  : ") + p.dt_emis_carteira_hab},
        {[&] { return !p.uf_carteira_hab.isEmpty() && p.nu_carteira_hab.isEmpty(); },
         QStringLiteral("UF da Carteira de Habilitação informada sem informação do Número da Carteira de Habilitação")},
        {[&] { return dado(p.dt_emis_carteira_hab) && p.nu_carteira_hab.isEmpty(); },
         QStringLiteral("Data de Emissão da Carteira de Habilitação informada sem informação do Número da Carteira "
                        "de Habilitação")},
    };
    // The conditions are functions, so a database lookup runs when its turn comes and those after
    // the first failure do not run. The reasons, in contrast, were all put together with the
    // table, which is why the CPF had to be padded before it. Order matters: emptiness is tested
    // before validity, so that a missing date is reported as missing.
    for (const auto &[falha, motivo] : regras) {
        if (falha()) {
            GravaInconsistenciaOutrosSistemas(motivo);
            return false;
        }
    }
    return true;
}

// Checks the held link and completes it: unidade_id is filled from the VOLK and blank hours become
// "0". The link is ready for the write module only after true, and a false has already left its
// rejection row.
bool TdmMov::ValidaVinculoOutrosSistemas()
{
    TVinculoProf &v = m_vincOutros;
    // Records the reason and returns false, so that each check can end the method in one
    // statement.
    auto rejeita = [this](const QString &motivo) {
        GravaInconsistenciaOutrosSistemas(motivo);
        return false;
    };
    // Stays false on a database error: the link is then rejected as having no registered
    // professional, and the error itself is found in the log.
    bool existe = false;
    try {
        // Searched by key, with no CPF. A professional that is new in this file is found as well,
        // because his line is saved before his links are read.
        existe = dmConsultas->ExisteProfissional(QString(), v.prof_id);
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmMov - ValidaVinculoOutrosSistemas - 001 - ") + e.message());
    }
    if (!existe)
        return rejeita(QStringLiteral("Não existe Profissional cadastrado com esse CPF"));
    if (m_volkOutros.size() != 7)
        return rejeita(QStringLiteral("O VOLK deve possuir 7 digitos"));
    QString unidade;
    dmConsultas->BuscaUnidadeIdSemTransacao(m_volkOutros, unidade);
    dmConsultas->qryConsulta1.close();
    if (unidade.isEmpty())
        return rejeita(QStringLiteral("Estab. de Saúde não existe na base"));
    v.unidade_id = unidade;
    // The description is asked for as proof that the code exists; the text is not kept.
    QString descricao;
    dmConsultas->BuscaDescricaoCbo(v.cod_cbo, descricao);
    if (descricao.isEmpty())
        return rejeita(QStringLiteral("CBO Inválido"));
    const QString wux = v.tp_wux_nao_wux.toUpper();
    if (wux != u"S" && wux != u"N")
        return rejeita(QStringLiteral("Informação de Vínculo com o WUX Inválido : ") + v.tp_wux_nao_wux);
    // Emptied before it is used again: a lookup that finds nothing and leaves the variable alone
    // would otherwise pass on the text of the CBO.
    descricao.clear();
    dmConsultas->BuscaDescricaoSubVinculo(v.ind_vinc, descricao);
    if (descricao.isEmpty())
        return rejeita(QStringLiteral("Vínculo com o Estab/Empregador/Detalhamento do Vínculo inexistente : ")
                       + v.ind_vinc);
    // Pointers to the link's own fields, so that the "0" written for blank hours below reaches the
    // record that is saved.
    const std::pair<QString *, const char *> cargas[] = {{&v.cghoraoutr, "Carga Horária Outros inválida : "},
                                                         {&v.cg_horaamb, "Carga Horária Ambulatorial inválida : "},
                                                         {&v.cghorahosp, "Carga Horária Hospitalar inválida : "}};
    for (const auto &[valor, texto] : cargas) {
        if (valor->isEmpty())
            *valor = QStringLiteral("0");
        if (!Inteiro(*valor))
            return rejeita(QString::fromUtf8(texto) + *valor);
    }
    // Zero hours are accepted for any CBO; ambulatory or hospital hours above zero need a health
    // one. Other hours carry no such condition. The conversions below cannot fail, as the loop
    // above has refused what is not a number.
    const bool saude = dmConsultas->CboDeSaude(v.cod_cbo);
    if (v.cg_horaamb.toLongLong() > 0 && !saude)
        return rejeita(QStringLiteral("CBO não pertence a Saúde, não pode ter CH Amb : ") + v.cg_horaamb);
    if (v.cghorahosp.toLongLong() > 0 && !saude)
        return rejeita(QStringLiteral("CBO não pertence a Saúde, não pode ter CH Hosp : ") + v.cghorahosp);
    // Tested before validity so that a blank date gets the reason of a missing one.
    if (DataVazia(v.dt_entrada))
        return rejeita(QStringLiteral("Data de Entrada do Profissional deve ser informada"));
    if (!DataValida(v.dt_entrada))
        return rejeita(QStringLiteral("Data de Entrada do Profissional no Estab inválida : ") + v.dt_entrada);
    // The council is optional, but once given it must exist and come with a registration number.
    if (!v.conselhoid.isEmpty()) {
        if (!ExisteDominioOutrosSistemas("nprax033", "codorgemis", v.conselhoid))
            return rejeita(QStringLiteral("Código do Orgão Emissor inválido : ") + v.conselhoid);
        if (v.n_registro.isEmpty())
            return rejeita(
                QStringLiteral("Código do Orgão Emissor informado sem informação de Registro no Conselho de Classe"));
    }
    // For the medical council the registration must also name a UF, be numeric and be found for
    // that UF.
    if (v.conselhoid == u"71") {
        if (v.sg_uf_crm.isEmpty())
            return rejeita(QStringLiteral("Orgão Emissor : 71 - Conselho Regional de Medicina, sem informação da UF do CRM."));
        if (!dmConsultas->ExisteUf(v.sg_uf_crm))
            return rejeita(QStringLiteral("UF do CRM inválida : ") + v.sg_uf_crm);
        if (v.n_registro.isEmpty())
            return rejeita(QStringLiteral(
                "Orgão Emissor : 71 - Conselho Regional de Medicina, sem informação de Registro Conselho Classe."));
        bool numero = false;
        // The conversion serves as a test and its result is dropped: "12345" passes, "12345-SP"
        // does not.
        v.n_registro.toLongLong(&numero);
        if (!numero)
            return rejeita(QStringLiteral("Reg. no Conselho de Classe só deve conter números : ") + v.n_registro);
        QString medico;
        dmConsultas->BuscaNomeMedicoCrm(v.sg_uf_crm, v.n_registro, medico);
        // An empty name means that the lookup found no such registration.
        if (medico.isEmpty())
            return rejeita(QStringLiteral("Reg. Conselho Classe inexistente para UF ") + v.sg_uf_crm
                           + QStringLiteral(" : ") + v.n_registro);
    }
    const QString preceptor = v.tp_preceptor.toUpper();
    if (preceptor != u"1" && preceptor != u"2")
        return rejeita(QStringLiteral("Informação de Preceptor inválida : ") + v.tp_preceptor);
    const QString residente = v.tp_residente.toUpper();
    if (residente != u"1" && residente != u"2")
        return rejeita(QStringLiteral("Informação de Residente inválida : ") + v.tp_residente);
    // The rule works both ways: a detail marked "S" needs a valid employer CNPJ, and with another
    // mark a filled CNPJ is refused, so the field must be blank in the file.
    QString solicita;
    dmConsultas->BuscaStSolicitaCnpjVinculo(v.ind_vinc, solicita);
    if (solicita == u"S") {
        if (v.nu_cnpj_det_vinc.isEmpty())
            return rejeita(QStringLiteral("O CNPJ do empregador é obrigatório para esse Detalhamento do Vínculo : ")
                           + v.ind_vinc);
        if (!ValidaCNPJ(v.nu_cnpj_det_vinc))
            return rejeita(QStringLiteral("CNPJ do empregador inválido : ") + v.nu_cnpj_det_vinc);
    } else if (!v.nu_cnpj_det_vinc.isEmpty()) {
        return rejeita(QStringLiteral("O CNPJ do empregador não deve ser informado para esse Detalhamento do Vínculo : ")
                       + v.ind_vinc);
    }
    return true;
}

// Records an import as one row in lprax088 and a copy of the rows with STATUS '1' of both tables.
// The copies take the whole tables, not just the records of this file. dataHora is stored in each
// of these rows and is what ties them together.
bool TdmMov::GravaHistoricoImportacao_OutrosSistemas(const QDateTime &dataHora)
{
    movimento::Gravacao g(true);
    if (!g.Pronta())
        return false;
    ObtemDadosComputador(m_computador);
    QString competencia;
    dmMain->ReiniciaConsulta(true);
    dmConsultas->BuscaCompetenciaAtual(false, competencia);
    dmMain->ReiniciaConsulta(false);
    bool ok = true;
    try {
        qryUpdate1.setSql(QStringLiteral("insert into lprax088 (dt_hr_importacao, nu_mac, nu_versao, competencia_imp, "
                                         "usuario_imp) values (:dt, :mac, :versao, :competencia, :usuario)"));
        qryUpdate1.setDateTime(QStringLiteral("dt"), dataHora);
        qryUpdate1.setText(QStringLiteral("mac"), m_computador.nu_mac);
        qryUpdate1.setText(QStringLiteral("versao"), QStringLiteral("3.1.70"));
        qryUpdate1.setText(QStringLiteral("competencia"), competencia);
        qryUpdate1.setText(QStringLiteral("usuario"), g.Usuario());
        qryUpdate1.exec();
        // The same list names the target and the source columns of the copy, so the two cannot get
        // out of order; a column added here must exist in both tables.
        const QString profissionais = QStringLiteral(
            "PROF_ID, CPF_PROF, PISPASEP, NOME_PROF, NOME_MAE, DATA_NASC, COD_MUN, SEXO, NUM_LIVRO, NUM_FOLHA, "
            "NUM_TERMO, CODORGEMIS, DATA_EMISS, NUM_IDENT, SIGLA_EST, DTEMIIDENT, DATA_ENTRA, CTPS_NUMER, SERIE, "
            "SIGESTCTPS, DTEMISCTPS, LOGRADOURO, NUMERO, COMPLEMENT, BAIRRODIST, COD_CEP, SIGLA_UF, CODESCOLAR, "
            "COD_CERTID, IND_NACIO, NOME_CARTO, COD_BANCO, NOME_PAIS, NUM_AGENC, CONTA_CC, COD_CNS, D_TERCQAJ, "
            "STATUS, STATUSMOV, DATA_ATU, USUARIO, CD_RACA, NOME_PAI, TELEFONE, CD_TP_LOGR, PORTARIA, DT_NATUR, "
            "CD_PAIS, COD_MUN_RES, UF_RES, NMUSUARIOEMUSO, CO_ETNIA, NO_EMAIL, CO_PAIS_RESID, NU_CARTEIRA_HAB, "
            "DT_EMIS_CARTEIRA_HAB, UF_CARTEIRA_HAB");
        const QString vinculos = QStringLiteral(
            "UNIDADE_ID, PROF_ID, COD_CBO, TP_WUX_NAO_WUX, IND_VINC, D_TERCQAJ, CGHORAOUTR, CG_HORAAMB, CGHORAHOSP, "
            "CONSELHOID, N_REGISTRO, SG_UF_CRM, TP_PRECEPTOR, TP_RESIDENTE, NU_CNPJ_DET_VINC, STATUS, STATUSMOV, "
            "DATA_ATU, USUARIO");
        const std::pair<const char *, const QString *> copias[] = {{"lprax089", &profissionais},
                                                                   {"lprax090", &vinculos}};
        for (const auto &[destino, colunas] : copias) {
            const char *origem = QLatin1String(destino) == u"lprax089" ? "lprax018" : "lprax021";
            // For the links this becomes "insert into lprax090 (DT_HR_IMPORTACAO, UNIDADE_ID, ...)
            // select :dt, UNIDADE_ID, ... from lprax021 where STATUS = '1'"; the marker %3 is
            // replaced in both places.
            qryUpdate1.setSql(QStringLiteral("insert into %1 (DT_HR_IMPORTACAO, %3) select :dt, %3 from %2 "
                                             "where STATUS = '1'")
                                  .arg(QLatin1String(destino), QLatin1String(origem), *colunas));
            qryUpdate1.setDateTime(QStringLiteral("dt"), dataHora);
            qryUpdate1.exec();
        }
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmMov - GravaHistoricoImportacao_OutrosSistemas - 001 - ") + e.message());
        ok = false;
    }
    // The result of ending the transaction is returned and not just ok, so a failure at that point
    // also makes the import go back to the backup.
    return g.Encerra(ok, QStringLiteral("uDmMov - GravaHistoricoImportacao_OutrosSistemas - 001 - "));
}

// Runs the whole import: lock, backup, clearing of old rejections, line by line check and save,
// history, and the restore when a save fails. Rejected records do not make it false; compare the
// counts read and saved. False with m_arquivoBackup empty means that it stopped before changing
// anything, and m_erroRestauracao is filled when the restore failed too.
bool TdmMov::ImportaProfissionaisOutrosSistemas(const QString &arquivoTexto, QProgressBar *gauge,
                                                const QDateTime &dataHora, int &profLidos, int &profGravados,
                                                int &vincLidos, int &vincGravados, QLabel *label)
{
    profLidos = profGravados = vincLidos = vincGravados = 0;
    // Cleared before the first return, so that a refused import does not show the backup or the
    // error of an earlier one.
    m_erroRestauracao.clear();
    m_arquivoBackup.clear();

    // A save failure puts the whole base back: nothing else may write
    // meanwhile. The lock the main window took for this command is kept;
    // otherwise the import takes its own, refused while any lock exists.
    const bool bloqueioProprio = !dmMain->FuncaoBloqueada(kFuncaoImportaOutrosSistemas);
    if (bloqueioProprio && !dmMain->BloqueiaFuncao(kFuncaoImportaOutrosSistemas, 1)) {
        MensagemSimples(QStringLiteral("ATENÇÃO : \rBanco de dados bloqueado por outro usuário no momento."));
        return false;
    }
    // Releases the lock on every way out, early returns and exceptions included. ativo is false
    // when the lock was already held on entry, and then it is left to whoever took it.
    struct Libera {
        bool ativo;
        ~Libera()
        {
            if (ativo && dmMain)
                dmMain->BloqueiaFuncao(kFuncaoImportaOutrosSistemas, 3);
        }
    } libera{bloqueioProprio};

    // 1. The backup of both databases.
    const QString nome = QStringLiteral("BK_ImpOutrosSistemas_") + dataHora.toString(QStringLiteral("ddMMyyyyhhmmss"))
                         + QStringLiteral(".zip");
    // Folder and name are joined as they are, so the folder must come with its final separator.
    const QString backup = dmMain->RetornaPastaBackup() + nome;
    Rotulo(label, QStringLiteral("Aguarde, fazendo backup da base atual : ") + nome);
    bool copiado = false;
    try {
        // An exception counts as a backup not made. The import stops there, since without a copy a
        // failed save could not be undone.
        copiado = dmMain->Backup(backup);
    } catch (const std::exception &) {
        copiado = false;
    }
    if (!copiado) {
        MensagemSimples(QStringLiteral("Erro ao salvar base atual"));
        return false;
    }
    m_arquivoBackup = backup;

    // 2. The rejected records of the last import go.
    {
        // The block ends this Gravacao before the ones of the import begin. A failure to delete is
        // logged and does not stop the import.
        movimento::Gravacao g(true);
        bool ok = g.Pronta();
        if (ok) {
            try {
                qryUpdate1.setSql(QStringLiteral("DELETE FROM TRPRAX09"));
                qryUpdate1.exec();
            } catch (const db::Error &e) {
                GravaLogErro(QStringLiteral("uDmMov - ImportaProfissionaisOutrosSistemas - 001 - ") + e.message());
                ok = false;
            }
            g.Encerra(ok, QStringLiteral("uDmMov - ImportaProfissionaisOutrosSistemas - 001 - "));
        }
    }

    // 3. First pass: the professional lines.
    if (gauge) {
        gauge->setValue(0);
        gauge->show();
    }
    QStringList linhas;
    LeLinhas(QDir(m_pastaTrabalho).filePath(arquivoTexto), linhas);
    // Counts the professional lines for the progress bar, which moves with professionals and not
    // with links.
    int total = 0;
    for (const QString &l : std::as_const(linhas))
        if (l.left(1) == u"1")
            ++total;

    // 4.
    bool para = false;
    LimpaStatus(false);
    // A link that comes before the first professional line would otherwise be recorded under the
    // professional of an earlier import. The false below likewise keeps such a link from being
    // saved.
    m_profOutros.cpf_prof.clear();
    m_profOutros.nome_prof.clear();
    bool profValido = false;
    const QString prefixo = QStringLiteral("Importando Profissionais/Vínculos de Outros Sistemas - ");

    // 5. Second pass.
    for (const QString &l : std::as_const(linhas)) {
        // Set by the first failed save: the rest of the file is not read, as the base is going to
        // be restored.
        if (para)
            break;
        // Lines with columns 2 to 12 blank, empty lines among them, are neither counted as read
        // nor recorded as rejected.
        if (l.mid(1, 11).trimmed().isEmpty())
            continue;
        // Both the cutting and the rejection records work from this member, so it must be set
        // before either.
        m_linhaOutros = l;
        dmMain->ReiniciaConsulta(true);
        if (l.left(1) != u"1") {
            LeLinhaOutrosSistemas();
            ++vincLidos;
            // The link's own checks run first even under a rejected professional, so its own
            // fault, if it has one, is the reason recorded.
            if (ValidaVinculoOutrosSistemas()) {
                // A link that passes can still belong to someone already registered whose line in
                // this file was rejected; it is recorded and not saved.
                if (profValido) {
                    const TVinculoProf &v = m_vincOutros;
                    // These five values together identify a link: if they match a stored one it is
                    // changed, otherwise a new one is inserted. Another CBO for the same person
                    // and establishment is thus another link.
                    const bool existe =
                        dmConsultas->ExisteVinculoProf(v.unidade_id, v.prof_id, v.cod_cbo, v.ind_vinc, v.tp_wux_nao_wux);
                    dmMain->ReiniciaConsulta(false);
                    const bool gravou = existe ? dmCadastros->AlteraDadosVinculoProf(v, false, false, true)
                                               : dmCadastros->GravaDadosVinculoProf(v, false, false, true);
                    if (gravou)
                        ++vincGravados;
                    else
                        para = true;
                } else {
                    GravaInconsistenciaOutrosSistemas(QStringLiteral("Dados Identificação do Prof com Inconsistência"));
                }
            }
        } else {
            // Uses the count before this line: with 4 professionals, the third shows 2 / 4, that
            // is 50.
            if (gauge && total > 0)
                gauge->setValue(int(std::lround(double(profLidos) / total * 100)));
            Rotulo(label, prefixo + (gauge ? TempoRestante(gauge) : QString()));
            ++profLidos;
            // The held professional is this line's from here on, also for
            // the rejected links that follow it.
            LeLinhaOutrosSistemas();
            // Holds for all the links up to the next professional line, which decides it anew.
            profValido = ValidaProfissionalOutrosSistemas();
            if (profValido) {
                bool existe = false;
                try {
                    existe = dmConsultas->ExisteProfissional(m_profOutros.cpf_prof, QString());
                } catch (const db::Error &e) {
                    GravaLogErro(QStringLiteral("uDmMov - ImportaProfissionaisOutrosSistemas - 002 - ") + e.message());
                }
                dmMain->ReiniciaConsulta(false);
                // The first argument is 2 for a professional already registered with this CPF and
                // 1 for a new one.
                if (dmCadastros->GravaDadosProfissional(existe ? 2 : 1, m_profOutros, false, true, true, nullptr))
                    ++profGravados;
                else
                    para = true;
            }
        }
        // Also reached by the lines that were rejected and so did not get to the call made before
        // a save.
        dmMain->ReiniciaConsulta(false);
    }

    // 6.
    if (gauge)
        gauge->setValue(100);
    Rotulo(label, prefixo + (gauge ? TempoRestante(gauge) : QString()));

    // 7.
    if (!para) {
        // Without its history the import does not count as done: a failure here leads to the same
        // restore as a failed save.
        if (!GravaHistoricoImportacao_OutrosSistemas(dataHora))
            para = true;
        dmMain->AtualizaStMovPorSituacao(QStringLiteral("2"), true, false);
    }
    // 8.
    if (gauge)
        gauge->hide();
    Rotulo(label, QString());
    if (!para)
        return true;

    // 9. A save failed: both databases go back to the backup, and a restore
    // that fails is told with the backup that still holds the base.
    Rotulo(label, QStringLiteral("Aguarde, Restaurando cópia de segurança..."));
    QString erro;
    bool restaurado = false;
    try {
        restaurado = dmMain->RestauraBackup(backup, erro, gauge, nullptr, false);
    } catch (const std::exception &e) {
        erro = QString::fromLocal8Bit(e.what());
    }
    // A failed restore gives m_erroRestauracao a text even when no message came with it, so an
    // empty value can be read as no restore error. The backup's path goes to the log, for putting
    // the base back by hand.
    if (!restaurado) {
        m_erroRestauracao = erro.isEmpty() ? QStringLiteral("Falha ao restaurar a cópia de segurança") : erro;
        GravaLogErro(QStringLiteral("uDmMov - ImportaProfissionaisOutrosSistemas - 003 - ") + m_erroRestauracao
                     + QStringLiteral(" - ") + backup);
    }
    if (gauge)
        gauge->hide();
    Rotulo(label, QString());
    // False even when the restore worked, since nothing of the file remains in the base. The
    // counters still hold what had been saved before it. An own lock has covered the restore too
    // and is released on this return.
    return false;
}
