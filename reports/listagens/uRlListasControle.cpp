// The registry control lists before the monthly export (objects ready or
// already exported, deleted objects, shared CNPJ or CPF, professionals
// without a link or a health card) and the criticism analyses: flat lists
// of one line per row under the column captions, with their totals.
#include "uRlListagens.h"

#include "uDmConsultas.h"

#include <cfenv>
#include <cmath>

namespace {

// The column captions and the line of a flat list: each column's caption
// above the row's value under the same name.
struct TColunaLista {
    // The caption is decoded as UTF-8, since it may carry accents, and the column name as Latin-1.
    // The name must be spelled exactly as the reader stores it in the row.
    const char *legenda, *coluna;
    qreal x, w;
    int alinha = 0;
    int maximo = 0; // the first characters only, when above 0
};

// Replaces both def.colunas and def.linha, so changes to either band must come after this call.
// Caption and value share x, width and alignment, which keeps them in line on the page.
void MontaLista(TDefListagem &def, std::initializer_list<TColunaLista> colunas)
{
    TFaixaRl legendas;
    legendas.altura = 14;
    TFaixaRl linha;
    linha.altura = 12;
    for (const TColunaLista &c : colunas) {
        legendas.rotulos << Rotulo(c.x, 1, c.w, QString::fromUtf8(c.legenda), true, c.alinha);
        // The name and the limit are copied out of c because the label's text is worked out at
        // print time, long after the initializer list is gone.
        const QString coluna = QString::fromLatin1(c.coluna);
        const int maximo = c.maximo;
        linha.rotulos << Valor(c.x, 0, c.w, [coluna, maximo](TfrmRlListagem &f) {
            // A column that the row does not hold gives an empty string, so a misspelled name
            // prints a blank cell and raises no error.
            const QString v = f.L.value(coluna);
            return maximo > 0 ? v.left(maximo) : v;
        }, false, c.alinha);
    }
    // C[0] goes up after a line has printed, so a total in a later band sees the full count.
    // Replacing apos in a list would stop that count.
    linha.apos = [](TfrmRlListagem &f) { ++f.C[0]; };
    def.colunas = legendas;
    def.linha = linha;
}

// "TOTAL: " + the lines counted, only when there was one.
std::optional<TFaixaRl> TotalLinhas()
{
    // Relies on the counter that MontaLista installs: a list whose line band does not raise C[0]
    // gets no total.
    return FaixaTotalSePositivo(QStringLiteral("TOTAL: "), [](TfrmRlListagem &f) { return f.C[0]; });
}

// A reader of the query module that fills a report row: the row exists
// while the field named `fim` is not empty.
template <typename Le>
std::function<bool(TfrmRlListagem &)> LeInfo(Le le, std::initializer_list<const char *> nomes, const char *fim)
{
    // The names are copied because the array behind an initializer list ends with the call. Only
    // pointers are copied, so the names must be string literals or otherwise outlive the report.
    const std::vector<const char *> n(nomes);
    const QString chave = QString::fromLatin1(fim);
    return [le, n, chave](TfrmRlListagem &f) {
        // A new record for every call keeps fields of the previous row from carrying over when the
        // reader sets only some of them.
        TInfoRl info;
        le(info);
        // The row is replaced before the end is known: when this function returns false, L no
        // longer holds the last row's values.
        f.L.clear();
        // Names and fields are paired by position. With {"volk", "cnpj", "nome_fanta"}, codigo
        // goes to volk, nome to cnpj and info1 to nome_fanta, so reordering the names would put
        // values under the wrong captions.
        const QString *campos[] = {&info.codigo, &info.nome,  &info.info1, &info.info2, &info.info3,
                                   &info.info4,  &info.info5, &info.info6, &info.info7, &info.info8};
        // The shorter of the two lists sets the limit: fields without a name are dropped, and
        // names after the tenth are ignored.
        for (size_t k = 0; k < n.size() && k < std::size(campos); ++k)
            f.L.insert(QString::fromLatin1(n[k]), *campos[k]);
        // An empty key column means the end, so the field chosen must be filled in every real row;
        // otherwise the list stops there. It must also be one of the names given, or the first row
        // would already end it.
        return !f.L.value(chave).isEmpty();
    };
}

} // namespace

// Codigo chooses the kind of object, while Status chooses the title and is passed on to the query.
// The three kinds use the same column names nome, chave and data_atu.
TDefListagem DefRlInfoExport(int Codigo, const QString &Status, const QString &Unidade, const QString &Municipio,
                             const QString &Info)
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlInfoExport");
    // Municipio only decides whether the line appears; the text shown comes from Info.
    def.info = Municipio.isEmpty() ? QString() : QStringLiteral("Município : ") + Info;
    const bool exportados = Status == QLatin1String("3");
    enum { Nada, Estab, Prof, Mant } objeto = Nada;
    // Two codes lead to each kind and make no difference afterwards: 2011120 and 2011110 give the
    // same list, and Status alone separates ready from exported.
    switch (Codigo) {
    case 2011120:
    case 2011110: objeto = Estab; break;
    case 2012030:
    case 2012040: objeto = Prof; break;
    case 2015010:
    case 2015020: objeto = Mant; break;
    default: break;
    }
    switch (objeto) {
    case Estab:
        def.titulo = exportados ? QStringLiteral("Estabelecimentos já exportados")
                                : QStringLiteral("Estabelecimentos prontos para exportação");
        MontaLista(def, {{"Estabelecimento", "nome", 0, 300}, {"VOLK", "chave", 310, 90}, {"Atualização", "data_atu", 410, 120, 1}});
        // The options are captured by copy because the cursor is opened later, when the parameters
        // of this function no longer exist.
        def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlInfoExportEstab(Status, Unidade, 5, Municipio); };
        def.le = [](TfrmRlListagem &f) {
            const TEstabelecimento e = dmConsultas->ProximoEstabelecimentoRl(1001000);
            f.L = {{QStringLiteral("nome"), e.nome_fanta}, {QStringLiteral("chave"), e.volk},
                   {QStringLiteral("data_atu"), e.data_atu}};
            // The end is told by unidade_id, which is not printed, so an establishment with a
            // blank name or VOLK still gets its line.
            return !e.unidade_id.isEmpty();
        };
        break;
    case Prof:
        def.titulo = exportados ? QStringLiteral("Profissionais já exportados")
                                : QStringLiteral("Profissionais prontos para exportação");
        MontaLista(def, {{"Nome", "nome", 0, 300}, {"CPF", "chave", 310, 90}, {"Atualização", "data_atu", 410, 120, 1}});
        def.abre = [=](TfrmRlListagem &) {
            return dmConsultas->AbreRlInfoExportProf(Status, Unidade, QString(), Municipio);
        };
        // The name marks the end here, not the CPF, so a professional with no CPF is still listed.
        def.le = LeInfo([](TInfoRl &i) { dmConsultas->LeRlInfoExportProf(i); }, {"nome", "chave", "data_atu"}, "nome");
        break;
    case Mant:
        def.titulo = exportados ? QStringLiteral("Mantenedoras já exportadas")
                                : QStringLiteral("Mantenedoras prontas para exportação");
        MontaLista(def, {{"Nome Empresarial", "nome", 0, 300}, {"CNPJ", "chave", 310, 90}, {"Atualização", "data_atu", 410, 120, 1}});
        // The options offer no establishment here: the maintainer argument
        // goes empty.
        def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlInfoExportMant(Status, Unidade, Municipio); };
        def.le = [](TfrmRlListagem &f) {
            TMantenedora m;
            dmConsultas->ProximaMantenedoraRl(m);
            f.L = {{QStringLiteral("nome"), m.r_social}, {QStringLiteral("chave"), m.cnpj_mant},
                   {QStringLiteral("data_atu"), m.data_atu}};
            // The CNPJ is both a printed column and the end mark, so a maintainer without one
            // would end the list.
            return !m.cnpj_mant.isEmpty();
        };
        break;
    case Nada:
        // A code outside the table opens nothing: no data.
        def.abre = [](TfrmRlListagem &) { return false; };
        break;
    }
    // Unlike TotalLinhas, this band has no condition that suppresses it at 0. The number sits at x
    // 410 with width 120, centred, right under the Atualização column.
    TFaixaRl total;
    total.altura = 16;
    total.rotulos << Rotulo(300, 3, 60, QStringLiteral("Total"), true)
                  << Valor(410, 3, 120, [](TfrmRlListagem &f) { return QString::number(f.C[0]); }, true, 1);
    def.resumo = total;
    return def;
}

TDefListagem DefRlEstabExcluidos()
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlEstabExcluidos");
    def.titulo = QStringLiteral("Estabelecimentos Excluídos");
    // The order on the page is free, since values are found by name. Long texts are cut to fit
    // their columns: 55 characters for the fantasy name, 12 for the user.
    MontaLista(def, {{"Data", "dt_excl", 0, 56},
                     {"VOLK", "comp_chv1", 58, 44},
                     {"NOME FANTASIA", "no_estab", 104, 300, 0, 55},
                     {"Usuário", "usuario", 406, 66, 0, 12},
                     {"Máquina", "comp_chv2", 474, 65}});
    def.abre = [](TfrmRlListagem &) { return dmConsultas->AbreRlEstabExcluidos(); };
    // These names follow the order of the record's fields, not of the page: codigo is comp_chv1,
    // nome is comp_chv2, info1 is no_estab, info2 is dt_excl and info3 is usuario.
    def.le = LeInfo([](TInfoRl &i) { dmConsultas->LeRlEstabExcluidos(i); },
                    {"comp_chv1", "comp_chv2", "no_estab", "dt_excl", "usuario"}, "comp_chv1");
    def.resumo = TotalLinhas();
    return def;
}

TDefListagem DefRlEstabCnpjDup()
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlEstabCnpjDup");
    def.titulo = QStringLiteral("Estabelecimentos com CNPJ em duplicata");
    MontaLista(def, {{"VOLK", "volk", 0, 70}, {"CNPJ", "cnpj", 72, 100}, {"NOME FANTASIA", "nome_fanta", 174, 365}});
    def.abre = [](TfrmRlListagem &) { return dmConsultas->AbreRlEstabCnpjDup(); };
    // Ends on the VOLK column, not on the CNPJ that the list is about.
    def.le = LeInfo([](TInfoRl &i) { dmConsultas->LeRlEstabCnpjDup(i); }, {"volk", "cnpj", "nome_fanta"}, "volk");
    def.resumo = TotalLinhas();
    return def;
}

TDefListagem DefRlMantCnpjDup()
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlMantCnpjDup");
    def.titulo = QStringLiteral("Mantenedora com CNPJ em duplicata");
    MontaLista(def, {{"CNPJ", "cnpj_mant", 0, 100}, {"NOME EMPRESARIAL", "r_social", 102, 437}});
    def.abre = [](TfrmRlListagem &) { return dmConsultas->AbreRlMantCnpjDup(); };
    def.le = LeInfo([](TInfoRl &i) { dmConsultas->LeRlMantCnpjDup(i); }, {"cnpj_mant", "r_social"}, "cnpj_mant");
    def.resumo = TotalLinhas();
    return def;
}

TDefListagem DefRlProfCpfDup()
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlProfCpfDup");
    def.titulo = QStringLiteral("Profissionais com CPF em duplicata");
    MontaLista(def, {{"CPF", "cpf_prof", 0, 80}, {"CNS", "cod_cns", 82, 100}, {"NOME", "nome_prof", 184, 355}});
    // Shares its opening call with DefRlProfSemVinc. The four filters are empty in both, and the
    // last argument, "4" here and "3" there, selects the list.
    def.abre = [](TfrmRlListagem &) {
        return dmConsultas->AbreRlProfissionais(QString(), QString(), QString(), QString(), QStringLiteral("4"));
    };
    def.le = [](TfrmRlListagem &f) {
        const TProfissional p = dmConsultas->ProximoProfissionalRl(QString());
        f.L = {{QStringLiteral("cpf_prof"), p.cpf_prof}, {QStringLiteral("cod_cns"), p.cod_cns},
               {QStringLiteral("nome_prof"), p.nome_prof}};
        // The name marks the end, whereas DefRlProfSemVinc stops at an empty CPF.
        return !p.nome_prof.isEmpty();
    };
    def.resumo = TotalLinhas();
    return def;
}

TDefListagem DefRlProfSemVinc()
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlProfSemVinc");
    def.titulo = QStringLiteral("Profissionais sem Vínculo ativo");
    MontaLista(def, {{"CPF", "cpf_prof", 0, 80}, {"CNS", "cod_cns", 82, 100}, {"NOME", "nome_prof", 184, 355}});
    def.abre = [](TfrmRlListagem &) {
        return dmConsultas->AbreRlProfissionais(QString(), QString(), QString(), QString(), QStringLiteral("3"));
    };
    // This reader returns the record instead of filling a reference, so the lambda assigns it to
    // fit the form that LeInfo calls.
    def.le = LeInfo([](TInfoRl &i) { i = dmConsultas->LeRlProfSemVinc(); }, {"cpf_prof", "cod_cns", "nome_prof"},
                    "cpf_prof");
    def.resumo = TotalLinhas();
    return def;
}

TDefListagem DefRlProfCNS(bool ComCns)
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlProfCNS");
    def.titulo = ComCns ? QStringLiteral("Profissionais com CNS") : QStringLiteral("Profissionais sem CNS");
    // Both variants keep the same three columns and places. Without a CNS the third caption is
    // blank, but the column stays bound to cod_cns, so one reader serves both.
    if (ComCns)
        MontaLista(def, {{"CPF", "cpf_prof", 0, 80}, {"NOME", "nome_prof", 82, 330}, {"CNS", "cod_cns", 414, 125}});
    else
        MontaLista(def, {{"CPF", "cpf_prof", 0, 80}, {"NOME", "nome_prof", 82, 330}, {"", "cod_cns", 414, 125}});
    def.abre = [ComCns](TfrmRlListagem &) { return dmConsultas->AbreRlProfCns(ComCns); };
    def.le = LeInfo([](TInfoRl &i) { i = dmConsultas->LeRlProfCns(); }, {"cpf_prof", "nome_prof", "cod_cns"},
                    "cpf_prof");
    def.resumo = TotalLinhas();
    return def;
}

// --- Criticism analyses ---

TDefListagem DefRlAnaliseCriticas(const QString &Municipio, const QString &Info)
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlAnaliseCriticas");
    def.titulo = QStringLiteral("Análise de Críticas");
    def.info = Info;
    // Total is a value of each row, right-aligned, and not a sum made here. Lines are still
    // counted in C[0], but no summary band prints them.
    MontaLista(def, {{"Ocorrência", "mensagem", 0, 360}, {"Campo", "campo", 362, 120}, {"Total", "qtregs", 484, 55, 2}});
    def.abre = [Municipio](TfrmRlListagem &) { return dmConsultas->AbreRlAnaliseCriticas(Municipio); };
    def.le = LeInfo([](TInfoRl &i) { dmConsultas->LeRlAnaliseCriticas(i); }, {"mensagem", "campo", "qtregs"},
                    "mensagem");
    return def;
}

TDefListagem DefRlAnaliseCriticasMun()
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlAnaliseCriticasMun");
    def.titulo = QStringLiteral("Análise de Críticas por Município");
    MontaLista(def, {{"Ocorrência", "mensagem", 0, 360}, {"Campo", "campo", 362, 120}, {"Total", "qtregs", 484, 55, 2}});
    def.abre = [](TfrmRlListagem &) { return dmConsultas->AbreRlAnaliseCriticasMun(); };
    // nome_mun comes first because it takes the codigo field. It also marks the end, so a row
    // without a municipality name would stop the report.
    def.le = LeInfo([](TInfoRl &i) { dmConsultas->LeRlAnaliseCriticasMun(i); },
                    {"nome_mun", "mensagem", "campo", "qtregs"}, "nome_mun");
    TNivelRl municipio;
    // The heading prints when this key changes, so the cursor must deliver the rows of a
    // municipality together; scattered rows would repeat its heading.
    municipio.chave = [](TfrmRlListagem &f) { return f.l("nome_mun"); };
    municipio.cabecalho = FaixaTexto([](TfrmRlListagem &f) { return f.l("nome_mun"); });
    def.niveis << municipio;
    return def;
}

// With 8 sent and 1 rejected the share is 12.5 and gives "12 %"; with 3 rejected it is 37.5 and
// gives "38 %". More rejected than sent is not capped: 3 of 2 gives "150 %".
QString PercentualRejeicao(qint64 Enviados, qint64 Rejeitados)
{
    // Keeps the division away from zero and leaves the cell blank when nothing was rejected. "0 %"
    // can still appear for a tiny share, such as 1 of 1000.
    if (Enviados <= 0 || Rejeitados <= 0)
        return QString();
    // A half goes to the even neighbour.
    const int modo = std::fegetround();
    // nearbyint rounds by the current floating-point mode, so the mode is set just before it and
    // put back just after. No return may come between the two, or later calculations would run in
    // the changed mode.
    std::fesetround(FE_TONEAREST);
    const double v = std::nearbyint(static_cast<double>(Rejeitados) / static_cast<double>(Enviados) * 100.0);
    std::fesetround(modo);
    return QString::number(static_cast<qint64>(v)) + QStringLiteral(" %");
}

TDefListagem DefRlEstabRejeit()
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlEstabRejeit");
    def.titulo = QStringLiteral("Estabelecimentos Rejeitados");
    // The bands are set by hand because the last column is worked out from two others, which
    // MontaLista cannot express. Each x and width here must match those of the values below.
    def.colunas = FaixaLegendas({{"Municípios", 0, 250}, {"Enviados", 260, 80, 2}, {"Rejeitados", 350, 80, 2},
                                 {"Rejeição", 440, 80, 2}});
    def.abre = [](TfrmRlListagem &) { return dmConsultas->AbreRlEstabRejeit(); };
    def.le = LeInfo([](TInfoRl &i) { dmConsultas->LeRlEstabRejeit(i); }, {"nome_mun", "enviados", "rejeitados"},
                    "nome_mun");
    def.linha.altura = 12;
    // No apos is set, so C[0] stays untouched; a total of lines added to this report would need
    // its own count.
    def.linha.rotulos << Valor(0, 0, 250, [](TfrmRlListagem &f) { return f.l("nome_mun"); }, true)
                      << Valor(260, 0, 80, [](TfrmRlListagem &f) { return f.l("enviados"); }, false, 2)
                      << Valor(350, 0, 80, [](TfrmRlListagem &f) { return f.l("rejeitados"); }, false, 2)
                      << Valor(440, 0, 80, [](TfrmRlListagem &f) {
                             // Text that is empty or not a whole number converts to 0, for which
                             // PercentualRejeicao returns an empty string, so the cell stays
                             // blank.
                             return PercentualRejeicao(f.l("enviados").toLongLong(), f.l("rejeitados").toLongLong());
                         }, false, 2);
    return def;
}
