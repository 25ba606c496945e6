// The check and conversion of the load files between the dump and the
// reload: per table a row of rules (key, establishment column, drops and
// conversions), applied line by line.
#include "uAtualizaBasesCarga.h"

#include "Cp1252.h"
#include "FbDatabase.h"
#include "uAtualizaBases.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uLogErro.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QThread>

namespace carga {

namespace {

// How a row's values are repaired. Vinculo, Inteiro and VazioZero work on the columns listed
// beside them, while Equipe, Servico, Cooperativa and Lotacao name their columns in VerificaLinha.
// Reescreve alters no column by itself, but like each of the others it makes the row go out with
// its blanks trimmed.
enum class Regra : unsigned char { Vinculo, Inteiro, VazioZero, Equipe, Servico, Cooperativa, Lotacao, Reescreve };

struct TConversao {
    Regra regra;
    // Empty for the rules that fix their own columns and for Reescreve. A name listed here must
    // exist in the table's column list, since it is turned into an index without a further test.
    const char *colunas; // "a, b"
};

// One table's checks. A row of this struct is matched by table name, and a table without a row is
// copied with no key check and no conversion.
struct TRegrasTabela {
    const char *tabela;
    // Columns joined in this order to form the key that is compared with the previous line's key.
    const char *chave;          // "" for none
    const char *estabelecimento; // column that must name an establishment of the base; "" for none
    // Applied in list order. An initializer_list does not own its elements, so these rows rely on
    // living in the static arrays below.
    std::initializer_list<TConversao> conversoes;
};

// The main check, in the main list's order.
const TRegrasTabela kRegrasPrincipal[] = {
    {"VOLKHIST", "COMPETENCIA", "", {}},
    {"PRAXGEST", "COD_MUN, PREFIXOMAQ", "", {}},
    {"GPRAX001", "COD_VISAO", "", {}},
    {"GPRAX002", "COD_VISAO, COD_COMPOS", "", {}},
    {"LPRAX004", "UNIDADE_ID", "", {}},
    {"LPRAX018", "PROF_ID", "", {}},
    {"LPRAX000", "NU_MAC", "", {{Regra::Inteiro, "NU_ARQ_ATUA_VIAWEB"}}},
    {"LPRAX002", "UNIDADE_ID, COD_LEITO, CODTPLEITO", "UNIDADE_ID", {{Regra::VazioZero, "QTDE_CONTR"}}},
    {"LPRAX005", "CNPJ_MANT", "", {}},
    {"LPRAX006", "UNIDADE_ID, CODATPREST, COD_CONVEN", "UNIDADE_ID", {}},
    {"LPRAX007", "UNIDADE_ID, COD_PROG, IND_ESTMUN", "UNIDADE_ID", {}},
    {"LPRAX008", "UNIDADE_ID, CODREJEITO", "UNIDADE_ID", {}},
    {"LPRAX009", "UNIDADE_ID, CODSERVICO, COD_CARACT", "UNIDADE_ID", {}},
    {"LPRAX012", "UNIDADE_ID", "UNIDADE_ID", {}},
    {"LPRAX013", "UNIDADE_ID", "UNIDADE_ID", {}},
    {"LPRAX014", "UNIDADE_ID, COD_COMIS", "UNIDADE_ID", {}},
    {"LPRAX015", "UNIDADE_ID, COD_INSTAL", "UNIDADE_ID", {}},
    {"LPRAX019", "UNIDADE_ID, CODSERVCOM, INDSERVCOM, CNPJ", "UNIDADE_ID", {}},
    {"LPRAX020", "UNIDADE_ID, COD_EQUIP", "UNIDADE_ID", {}},
    {"LPRAX023", "COD_BANCO", "", {}},
    {"LPRAX024", "COD_BANCO, NUM_AGEN", "", {}},
    {"LPRAX027", "UNIDADE_ID", "UNIDADE_ID", {}},
    {"LPRAX032", "UNIDADE_ID, CODSERVICO, COD_CARACT, COD_CLASS, CNPJCPF, COD_ENDCOMPL", "UNIDADE_ID",
     {{Regra::Servico, ""}}},
    {"LPRAX034", "UNIDADE_ID, COOP_ID, CBO", "UNIDADE_ID", {{Regra::Cooperativa, ""}}},
    {"LPRAX035", "", "", {}},
    {"LPRAX037", "COD_MUN, COD_AREA, SEQ_EQUIPE", "UNIDADE_ID", {{Regra::Equipe, ""}}},
    {"LPRAX038", "COD_MUN, COD_AREA, SEQ_EQUIPE, PROF_ID", "UNIDADE_ID", {{Regra::Vinculo, "IND_VINC"}}},
    {"LPRAX039", "UNIDADE_ID, SQ_RESIDENCIA", "UNIDADE_ID", {{Regra::Vinculo, "IND_VINC"}}},
    {"LPRAX040", "COD_MUN, CD_SEGMENTO", "", {}},
    {"LPRAX041", "COD_MUN, COD_AREA", "", {}},
    {"LPRAX043", "COD_MUN, COD_AREA, SEQ_EQUIPE, PROF_ID, TP_CHDIFER, SEQ_CHDIFER", "",
     {{Regra::Inteiro, "CGHORAOUTR"}}},
    {"LPRAX044", "COD_MUN, COD_AREA, SEQ_EQUIPE, PROF_ID, VOLK_ATENDCOMP", "", {}},
    {"LPRAX045", "UNIDADE_ID, CO_HABILITACAO", "UNIDADE_ID", {}},
    {"LPRAX046", "UNIDADE_ID, CO_REGRA", "UNIDADE_ID", {}},
    {"LPRAX047", "UNIDADE_ID, SQ_RESIDENCIA, PROF_ID", "UNIDADE_ID", {{Regra::Vinculo, "IND_VINC"}}},
    {"LPRAX051", "UNIDADE_ID, CO_GESTAO", "UNIDADE_ID", {}},
    {"LPRAX052", "UNIDADE_ID, TP_UNID_ID, CD_SUBTIPO", "UNIDADE_ID", {}},
    {"LPRAX053", "UNIDADE_ID, CO_INTEGRAWUX", "UNIDADE_ID", {{Regra::Inteiro, "NU_LEITOS"}}},
    {"LPRAX054", "UNIDADE_ID, CO_IAPI", "UNIDADE_ID", {}},
    {"LPRAX055", "COMPETENCIA, COD_MUN_GESTOR, UNIDADE_ID, DESTINO", "UNIDADE_ID", {}},
    {"LPRAX056", "UNIDADE_ID, COD_ENDCOMPL", "UNIDADE_ID", {}},
    {"LPRAX058", "UNIDADE_ID", "UNIDADE_ID", {}},
    {"LPRAX059", "COD_MUN, COD_AREA, SEQ_EQUIPE, COD_MUN_ESF, COD_AREA_ESF, SEQ_EQUIPE_ESF", "UNIDADE_ID", {}},
    {"LPRAX065", "UNIDADE_ID, CD_ALDEIA, CD_POLOBASE", "UNIDADE_ID", {}},
    {"LPRAX066", "UNIDADE_ID, SEQ_CONTRATO", "UNIDADE_ID", {}},
    {"LPRAX068", "UNIDADE_ID, PROF_ID, SEQ_PROFDESVINC", "UNIDADE_ID",
     {{Regra::Inteiro, "CGHORAOUTR, CG_HORAAMB, CGHORAHOSP"}}},
    {"LPRAX069", "UNIDADE_ID", "UNIDADE_ID", {}},
    {"LPRAX072", "UNIDADE_ID, CO_ADESAO", "UNIDADE_ID", {}},
    {"LPRAX073", "UNIDADE_ID", "UNIDADE_ID", {}},
    {"LPRAX074", "PROF_ID, UNIDADE_ID, FL_ARTIGO_PORT", "UNIDADE_ID", {}},
    {"LPRAX075", "PROF_ID, UNIDADE_ID, FL_ARTIGO_PORT, SQ_JUSTIFICATIVA", "UNIDADE_ID", {}},
    {"LPRAX078", "UNIDADE_ID, VOLK", "UNIDADE_ID", {}},
    {"LPRAX079", "UNIDADE_ID, COD_ORGPARCEIRA", "UNIDADE_ID", {}},
    {"LPRAX080", "UNIDADE_ID, SEQ_BASE", "UNIDADE_ID", {}},
    {"LPRAX081", "UNIDADE_ID, DATA_ATIV", "UNIDADE_ID", {}},
    {"LPRAX082", "UNIDADE_ID, SQ_ACOLHIMENTO", "UNIDADE_ID", {}},
    {"LPRAX083", "UNIDADE_ID, SQ_ACOLHIMENTO, CO_MUNICIPIO", "UNIDADE_ID", {}},
    {"LPRAX084", "UNIDADE_ID", "UNIDADE_ID", {}},
    {"LPRAX085", "UNIDADE_ID, CO_MUNICIPIO", "UNIDADE_ID", {}},
    {"LPRAX086", "UNIDADE_ID", "UNIDADE_ID", {}},
    {"LPRAX087", "UNIDADE_ID, CO_MUNICIPIO", "UNIDADE_ID", {}},
    {"LPRAX088", "DT_HR_IMPORTACAO", "", {}},
    {"LPRAX089", "DT_HR_IMPORTACAO, PROF_ID", "", {}},
    {"LPRAX090", "DT_HR_IMPORTACAO, UNIDADE_ID, PROF_ID, COD_CBO, TP_WUX_NAO_WUX, IND_VINC", "", {}},
    {"LPRAX091", "UNIDADE_ID, CO_AVALIACAO", "UNIDADE_ID", {}},
    {"LPRAX092", "NU_CNPJ_ADM, UNIDADE_ID, DT_VIGENCIA_INICIAL", "UNIDADE_ID", {}},
    {"LPRAX093", "DT_HR_IMPORTACAO", "", {}},
    {"LPRAX094", "DT_HR_IMPORTACAO, SEQUENCIA", "", {}},
    {"LPRAX095", "COD_MUN, COD_AREA, SEQ_EQUIPE, COD_ENDCOMPL", "UNIDADE_ID", {}},
    {"LPRAX096", "COD_MUN, COD_AREA, SEQ_EQUIPE, NU_EMBARCACAO", "", {}},
    {"LPRAX097", "UNIDADE_ID, PROF_ID, COD_CBO, TP_WUX_NAO_WUX, IND_VINC, NU_SEQ_SOLICITA", "", {}},
    {"LPRAX098", "UNIDADE_ID, CO_DIA_SEMANA, HR_INICIO_ATENDIMENTO", "", {}},
    {"LPRAX021", "UNIDADE_ID, PROF_ID, COD_CBO, IND_VINC, TP_WUX_NAO_WUX", "UNIDADE_ID", {{Regra::Lotacao, ""}}},
    {"TPRAX002", "COD_MUN_GESTOR, VOLK_CONSULTA, COMP_CONSULTA, DT_HR_CONSULTA", "", {}},
};

// The history check: conversions only, and the manager rows' key.
const TRegrasTabela kRegrasHistorico[] = {
    {"PRAXGEST", "COD_MUN, PREFIXOMAQ", "", {}},
    {"LPRAX002", "", "", {{Regra::VazioZero, "QTDE_CONTR"}}},
    {"LPRAX021", "", "", {{Regra::Vinculo, "IND_VINC"}}},
    {"LPRAX032", "", "", {{Regra::Reescreve, ""}}},
    {"LPRAX034", "", "", {{Regra::Cooperativa, ""}}},
    {"LPRAX037", "", "", {{Regra::Equipe, ""}}},
    {"LPRAX038", "", "", {{Regra::Vinculo, "IND_VINC"}}},
    {"LPRAX039", "", "", {{Regra::Vinculo, "IND_VINC"}}},
    {"LPRAX047", "", "", {{Regra::Vinculo, "IND_VINC"}}},
    {"LPRAX043", "", "", {{Regra::Inteiro, "CGHORAOUTR"}}},
    {"LPRAX053", "", "", {{Regra::Inteiro, "NU_LEITOS"}}},
    {"LPRAX068", "", "", {{Regra::Inteiro, "CGHORAOUTR, CG_HORAAMB, CGHORAHOSP"}}},
};

// Any base other than the history uses the main list. The result points into a static array, so
// the caller must not free it, and it is null for a table with no rules.
const TRegrasTabela *BuscaRegras(const QString &tabela, schema::Base base)
{
    if (base == schema::Base::Historico) {
        for (const TRegrasTabela &r : kRegrasHistorico)
            if (tabela == QLatin1String(r.tabela))
                return &r;
    } else {
        for (const TRegrasTabela &r : kRegrasPrincipal)
            if (tabela == QLatin1String(r.tabela))
                return &r;
    }
    return nullptr;
}

// Brings a bond code to six characters. A six-character value is kept without looking at its
// content, "1" becomes "010000", "2" becomes "020000", and everything else, an empty value
// included, becomes "000000".
QString Vinculo(const QString &v)
{
    if (v.size() == 6)
        return v;
    if (v == u"1")
        return QStringLiteral("010000");
    if (v == u"2")
        return QStringLiteral("020000");
    return QStringLiteral("000000");
}

// Keeps the text itself when it parses as an int, so "007" stays "007" and is not rewritten as
// "7". Empty text, "12.5" or a number beyond the int range, such as "3000000000", becomes "0".
QString Inteiro(const QString &v)
{
    bool ok = false;
    v.toInt(&ok);
    return ok ? v : QStringLiteral("0");
}

// The classes of services 103 and 126 of bases of 2.2.01 were renumbered.
QString ClasseServico(const QString &servico, const QString &classe)
{
    // The codes change places, so each value must be looked up once and from its old code: 003
    // becomes 008, but a second pass would turn that 008 into 007. Replacing the codes one after
    // another in the same value would mix classes in the same way.
    static const QHash<QString, QString> s103 = {{"003", "008"}, {"004", "003"}, {"005", "004"},
                                                 {"006", "005"}, {"007", "006"}, {"008", "007"}};
    static const QHash<QString, QString> s126 = {{"002", "003"}, {"003", "004"}, {"004", "005"},
                                                 {"005", "006"}, {"006", "007"}, {"007", "008"}};
    // Within the two services a class missing from the map keeps its code, as 001 does; classes of
    // other services are returned as they came.
    if (servico == u"103")
        return s103.value(classe, classe);
    if (servico == u"126")
        return s126.value(classe, classe);
    return classe;
}

// The column lists of the rules, split once: the check asks for them on
// every line.
const QStringList &Colunas(const char *lista)
{
    // Keyed by the address of the list, not its text. This fits the string literals of the rule
    // tables, whose addresses stay fixed; a temporary buffer must not be passed, as its address
    // could later hold another list.
    static QHash<const char *, QStringList> feitas;
    auto it = feitas.constFind(lista);
    if (it == feitas.constEnd())
        it = feitas.insert(lista, schema::SeparaColunas(lista));
    // The reference points into the hash, and a later insertion may move its contents. Callers
    // finish their loop over one list before asking for another.
    return *it;
}

} // namespace

// Judges one line and returns its key, its values and whether to drop it. Lines must arrive in
// file order with the previous line's key, and tables in an order that fills chaves before it is
// consulted. The line needs a value for each column of the table, because values are found by
// column position.
TResultadoVerificacao VerificaLinha(const QString &tabela, schema::Base base, int indice,
                                    const QStringList &brutos, const QString &chaveAnterior,
                                    const QSet<QString> &dominio, TListaChavesCarga &chaves)
{
    TResultadoVerificacao r;
    const QList<TColunaArquivo> colunas = ColunasArquivo(tabela, base);
    QStringList v;
    // Keys, conversions and lookups use these trimmed copies; brutos stays intact for tables whose
    // rules convert nothing.
    for (const QString &b : brutos)
        v << platform::trimBlanks(b);
    // Gives -1 for an unknown column. The callers index with the result directly, so the names
    // used in the rules and in this function must match the table's columns.
    auto pos = [&](const QString &nome) -> int {
        for (int i = 0; i < colunas.size(); ++i)
            if (colunas[i].nome == nome)
                return i;
        return -1;
    };
    // Returns a reference into v, so assigning to val(...) changes the value that will be written.
    auto val = [&](const char *nome) -> QString & { return v[pos(QLatin1String(nome))]; };
    const TRegrasTabela *regras = BuscaRegras(tabela, base);
    const bool principal = base != schema::Base::Historico;
    auto chaveDe = [&]() {
        QString k;
        if (regras)
            for (const QString &c : Colunas(regras->chave))
                k += v[pos(c)];
        return k;
    };
    // Keys taken before the conversions that change them.
    if (regras && tabela != u"LPRAX032")
        r.chave = chaveDe();
    if (regras) {
        for (const TConversao &c : regras->conversoes) {
            // Set for any conversion, even when the value turns out unchanged, so all lines of
            // such a table are written from the trimmed copies.
            r.reescrita = true;
            switch (c.regra) {
            case Regra::Vinculo:
                for (const QString &n : Colunas(c.colunas))
                    v[pos(n)] = Vinculo(v[pos(n)]);
                break;
            case Regra::Inteiro:
                for (const QString &n : Colunas(c.colunas))
                    v[pos(n)] = Inteiro(v[pos(n)]);
                break;
            case Regra::VazioZero:
                for (const QString &n : Colunas(c.colunas))
                    if (v[pos(n)].isEmpty())
                        v[pos(n)] = QStringLiteral("0");
                break;
            // Fills the team's empty reference name and user with fixed defaults and turns working
            // hours that do not parse into "0".
            case Regra::Equipe:
                if (val("NM_REFERENCIA").isEmpty())
                    val("NM_REFERENCIA") = QStringLiteral("Equipe");
                val("NU_CH_AMB_UOM") = Inteiro(val("NU_CH_AMB_UOM"));
                if (val("USUARIO").isEmpty())
                    val("USUARIO") = QStringLiteral("PRAX");
                break;
            case Regra::Servico: {
                QString &cnpj = val("CNPJCPF");
                // Must come before the COD_CARACT step, which compares with the unaccented
                // spelling; otherwise the accented text would count as a real number and give "2".
                if (cnpj == QStringLiteral("NÃO INFORMADO"))
                    cnpj = QStringLiteral("NAO INFORMADO");
                // An existing value is kept. An empty one becomes "1" when CNPJCPF is empty or not
                // informed, and "2" when it holds something else.
                if (val("COD_CARACT").isEmpty())
                    val("COD_CARACT") = cnpj.isEmpty() || cnpj == u"NAO INFORMADO" ? QStringLiteral("1")
                                                                                     : QStringLiteral("2");
                // Index 3 is version 2.2.01 on the upgrade's scale. Bases of other versions keep
                // their classes, since the renumbering would alter codes that are already right.
                if (indice == 3)
                    val("COD_CLASS") = ClasseServico(val("CODSERVICO"), val("COD_CLASS"));
                break;
            }
            // A COOP_ID longer than seven characters is replaced by seven characters of
            // UNIDADE_ID, starting at the seventh, provided UNIDADE_ID begins with two characters
            // that parse as a number. With UNIDADE_ID "3550301234567" the result is "1234567"; a
            // COOP_ID of seven characters or fewer stays.
            case Regra::Cooperativa: {
                bool ok = false;
                val("UNIDADE_ID").left(2).toInt(&ok);
                if (val("COOP_ID").size() > 7 && ok)
                    val("COOP_ID") = val("UNIDADE_ID").mid(6, 7);
                break;
            }
            // The main check's repair of LPRAX021; the history applies just the Vinculo rule to
            // that table. A state code that is not two characters long is emptied, and the two
            // flags become "2" unless they are exactly "1", so an empty flag also becomes "2".
            case Regra::Lotacao:
                val("IND_VINC") = Vinculo(val("IND_VINC"));
                for (const char *n : {"CGHORAOUTR", "CG_HORAAMB", "CGHORAHOSP"})
                    val(n) = Inteiro(val(n));
                if (val("SG_UF_CRM").size() != 2)
                    val("SG_UF_CRM").clear();
                for (const char *n : {"TP_PRECEPTOR", "TP_RESIDENTE"})
                    if (val(n) != u"1")
                        val(n) = QStringLiteral("2");
                break;
            case Regra::Reescreve:
                break;
            }
        }
    }
    // This table's key contains CNPJCPF, COD_CARACT and COD_CLASS, which the Servico rule may
    // change. Taking it here makes a line with an empty COD_CARACT that was filled with "2" a
    // duplicate of a neighbour that already had "2".
    if (regras && tabela == u"LPRAX032")
        r.chave = chaveDe();
    // Compares with the line just before, so repeated keys are found when they stand together in
    // the file. An empty key is not treated as a repeat, which also lets the first line through,
    // as its previous key is empty.
    if (regras && *regras->chave && !r.chave.isEmpty() && r.chave == chaveAnterior)
        r.descartada = true;
    // The history skips these reference tests. LPRAX004, LPRAX018 and LPRAX040 collect the
    // accepted keys, and later tables are tested against them; if a dependent table were read
    // first, its lines would be dropped for want of a match. Bank and agency lines already in
    // dominio are dropped, as are LPRAX035 lines without DT_EXCL.
    if (principal) {
        if (tabela == u"LPRAX004")
            chaves.estabelecimentos.insert(val("UNIDADE_ID"));
        else if (tabela == u"LPRAX018")
            chaves.profissionais.insert(val("PROF_ID"));
        else if (tabela == u"LPRAX040")
            chaves.segmentos.insert(val("COD_MUN") + val("CD_SEGMENTO"));
        else if (tabela == u"LPRAX023" && dominio.contains(QStringLiteral("LPRAX023") + val("COD_BANCO")))
            r.descartada = true;
        else if (tabela == u"LPRAX024"
                 && dominio.contains(QStringLiteral("LPRAX024") + val("COD_BANCO") + val("NUM_AGEN")))
            r.descartada = true;
        else if (tabela == u"LPRAX035" && val("DT_EXCL").isEmpty())
            r.descartada = true;
        else if (tabela == u"LPRAX038" && !chaves.profissionais.contains(val("PROF_ID")))
            r.descartada = true;
        else if (tabela == u"LPRAX041" && !chaves.segmentos.contains(val("COD_MUN") + val("CD_SEGMENTO")))
            r.descartada = true;
        // Comes after the table's own test, so an LPRAX038 line needs both a known PROF_ID and a
        // known UNIDADE_ID. LPRAX004 itself names no establishment column and is exempt.
        if (!r.descartada && regras && *regras->estabelecimento
            && !chaves.estabelecimentos.contains(v[pos(QLatin1String(regras->estabelecimento))]))
            r.descartada = true;
    }
    // Without a conversion the line passes on exactly as read, outer blanks included.
    r.valores = r.reescrita ? v : brutos;
    return r;
}

// Collects the bank and agency keys already in the base. Both tables share one set, kept apart by
// the table name in front: bank 001 is stored as "LPRAX023001". VerificaLinha must build its
// lookups in the same form.
bool LeChavesDominio(db::Database &bd, db::Transaction &tr, QSet<QString> &dominio)
{
    try {
        tr.start();
        db::Query q(&bd, &tr);
        q.setSql(QStringLiteral("SELECT * FROM LPRAX023"));
        for (q.open(); !q.eof(); q.next())
            dominio.insert(QStringLiteral("LPRAX023") + q.asString(0));
        // Fields are read by position, so this relies on COD_BANCO being the first column and
        // NUM_AGEN the second.
        q.setSql(QStringLiteral("SELECT * FROM LPRAX024"));
        for (q.open(); !q.eof(); q.next())
            dominio.insert(QStringLiteral("LPRAX024") + q.asString(0) + q.asString(1));
        q.close();
        // Nothing was written, so a rollback is enough to end the transaction. The error path does
        // the same before logging, leaving the transaction closed for its next user.
        tr.rollback();
    } catch (const db::Error &e) {
        tr.rollback();
        GravaLogErro(QStringLiteral("uAtualizaBases - VerificaArquivoCarga - 001 - ") + e.message());
        return false;
    }
    return true;
}

// Turns each table's dump file into a checked file beside it, leaving the input in place. The
// first error stops the run with false, and outputs already completed for earlier tables stay in
// the folder.
bool VerificaArquivos(schema::Base base, int indice, const QString &pasta, const QSet<QString> &dominio,
                      TListaChavesCarga &chaves, QLabel *label, QProgressBar *gauge)
{
    const bool historico = base == schema::Base::Historico;
    // Fixed divisors for the progress bar: 43 files done out of 86 show 50. Skipped tables are not
    // counted, which is why the bar is set to 100 at the end.
    const int total = historico ? 64 : 86;
    const QString entrada = historico ? QStringLiteral(".VOLKH") : QStringLiteral(".VOLK");
    const QString saida = historico ? QStringLiteral(".TMPH") : QStringLiteral(".TMP");
    const QString rotina = historico ? QStringLiteral("VerificaArquivoCargaHistorico")
                                     : QStringLiteral("VerificaArquivoCarga");
    if (gauge)
        gauge->setValue(0);
    // Keys from an earlier run would let through lines whose establishment or professional is no
    // longer in the dump.
    if (!historico)
        chaves.limpa();
    // The order of this list is the order of checking, and the reference tests of the main check
    // depend on it.
    QStringList nomes;
    if (historico)
        for (const char *n : NomesHistorico())
            nomes << QString::fromLatin1(n);
    else
        for (const TTabelaCarga &t : TabelasCarga())
            nomes << QString::fromLatin1(t.nome);
    QStringList descartes;
    int feitos = 0;
    for (const QString &nome : nomes) {
        if (label)
            label->setText((historico ? QStringLiteral("Histórico: verificando arquivo de carga - ")
                                      : QStringLiteral("Verificando arquivo de carga - "))
                           + nome);
        // Lets the label repaint during a long run. Other pending events are handled here too, so
        // their handlers can run between two tables.
        QCoreApplication::processEvents();
        // Removed before the input is looked for, so a table without a dump file does not keep an
        // output from an earlier run.
        QFile::remove(pasta + nome + saida);
        if (!QFile::exists(pasta + nome + entrada) || nome == u"INFOGESTAO" || nome == u"INFOEXPORT")
            continue;
        // The reader is given the column count that VerificaLinha uses for its positions; both
        // come from ColunasArquivo and must agree.
        const int n = int(ColunasArquivo(nome, base).size());
        TLeitorCarga leitor(pasta + nome + entrada, n);
        // Shared by reader and writer. The loop below ends both at the end of the file and on a
        // failure, and a non-empty text here is what tells them apart.
        QString erro;
        if (!leitor.abre(&erro)) {
            GravaLogErro(QStringLiteral("uAtualizaBases - %1 - 001 - %2").arg(rotina, erro));
            return false;
        }
        TEscritorCarga escritor(pasta + nome + saida);
        QString anterior;
        int descartadas = 0;
        QStringList valores;
        bool aberto = false;
        while (leitor.proxima(valores, &erro)) {
            // The output is opened at the first line read, so an input with no lines produces no
            // file. If lines were read but all dropped, the file is still opened and completed.
            if (!aberto) {
                if (!escritor.abre(&erro))
                    break;
                aberto = true;
            }
            const TResultadoVerificacao r = VerificaLinha(nome, base, indice, valores, anterior, dominio, chaves);
            // Updated before the drop test, so in a run of three equal keys the third is also
            // compared with the same key and dropped.
            anterior = r.chave;
            if (r.descartada) {
                ++descartadas;
                continue;
            }
            // Lines with nothing but blanks are left out without being counted as dropped.
            if (platform::trimBlanks(r.valores.join(QString())).isEmpty())
                continue;
            if (!escritor.escreve(r.valores, &erro))
                break;
        }
        // Completing the file can fail as well, so erro is tested once more afterwards, and a
        // failure here also cancels the output.
        if (erro.isEmpty() && aberto)
            escritor.conclui(&erro);
        if (!erro.isEmpty()) {
            escritor.cancela();
            // A damaged load file fails the check, so that the upgrade puts
            // the old bases back instead of loading part of a table.
            GravaLogErro(QStringLiteral("uAtualizaBases - %1 - 001 - %2").arg(rotina, erro));
            return false;
        }
        // Tables that lost no line stay out of the log entry.
        if (descartadas)
            descartes << QStringLiteral("%1: %2").arg(nome).arg(descartadas);
        ++feitos;
        if (gauge)
            gauge->setValue(qRound(double(feitos) * 100.0 / total));
    }
    // What the upgrade did not carry over, for the manager to see.
    if (!descartes.isEmpty())
        GravaLogErro(QStringLiteral("uAtualizaBases - %1 - 002 - Linhas descartadas na verificação: %2")
                         .arg(rotina, descartes.join(QStringLiteral(", "))));
    if (gauge)
        gauge->setValue(100);
    return true;
}

} // namespace carga

namespace {
// Filled by the main check, which empties it at its start. The history check receives it too but
// neither reads nor changes it.
carga::TListaChavesCarga g_chaves;
// Filled before the main check starts and read there for LPRAX023 and LPRAX024.
QSet<QString> g_dominio;
} // namespace

// The domain keys must be loaded first, or banks and agencies already in the base would pass as
// new lines. IndiceVersaoBase must already be set by IndiceVersao, because the class renumbering
// depends on it.
bool VerificaArquivoCarga(QLabel *label, QProgressBar *gauge)
{
    if (label)
        label->setText(QStringLiteral("Carregando tabelas de domínio em memória"));
    if (!carga::LeChavesDominio(dmMain->ibDbMain, dmMain->ibtConsultas, g_dominio))
        return false;
    const bool ok = carga::VerificaArquivos(schema::Base::Principal, IndiceVersaoBase, PastaTemporaria(), g_dominio,
                                            g_chaves, label, gauge);
    // Holds the calling thread for half a second after a success; a failure returns at once.
    if (ok)
        QThread::msleep(500);
    return ok;
}

// Needs no domain keys, because the reference tests are skipped for the history. Apart from the
// repeated-key test on PRAXGEST, its rules just convert values.
bool VerificaArquivoCargaHistorico(QLabel *label, QProgressBar *gauge)
{
    const bool ok = carga::VerificaArquivos(schema::Base::Historico, IndiceVersaoBase, PastaTemporaria(), g_dominio,
                                            g_chaves, label, gauge);
    if (ok)
        QThread::msleep(500);
    return ok;
}
