// The establishment listings, each under the establishment's managing
// municipality: addresses, level of management, deactivated ones, registry
// numbers not valid at the national base, outsourced and specialised
// services, and sanitary licences.
#include "uRlListagens.h"

#include "uDmConsultas.h"

namespace {

// Same helper as in the team listings. The unnamed namespace gives each source file its own copy,
// so the equal names do not clash when linking. The column name is kept as a pointer and has to be
// a literal.
TTextoRl M(const char *coluna)
{
    return [coluna](TfrmRlListagem &f) { return f.l(coluna); };
}

// The counterpart of M for the detail row, which in this file only the sanitary licence listing
// fills.
TTextoRl Dt(const char *coluna)
{
    return [coluna](TfrmRlListagem &f) { return f.d(coluna); };
}

// "Município : IBGE : " + code + " - " + the municipality's name, with
// column captions under it, printed when the code changes.
TNivelRl NivelMunicipio(const char *coluna, std::initializer_list<TLegendaRl> legendas, bool novaPagina = false)
{
    // Builds a group level keyed on the given master column. The rows have to arrive ordered by
    // that column, or a municipality's heading is printed more than once.
    TNivelRl n;
    n.chave = M(coluna);
    // The captions start at 18, so the band grows from 18 to 32 when there are some.
    n.cabecalho.altura = legendas.size() ? 32 : 18;
    n.cabecalho.novaPagina = novaPagina;
    n.cabecalho.rotulos << Valor(0, 3, 539, [coluna](TfrmRlListagem &f) {
        const QString cod = f.l(coluna);
        // The row carries only the code; the name is looked up through NomeMunicipio when the
        // heading is evaluated.
        return QStringLiteral("Município : IBGE : ") + cod + QStringLiteral(" - ") + NomeMunicipio(cod);
    }, true);
    n.cabecalho.rotulos << Legendas(18, legendas);
    return n;
}

// Turns the establishment record into the same kind of row the queries fill, keyed by column name,
// so M and f.l work on it unchanged. A further field of the record has to be added here before a
// band can print it by name.
TLinhaRl LinhaEstab(const TEstabelecimento &e)
{
    return {{QStringLiteral("unidade_id"), e.unidade_id}, {QStringLiteral("volk"), e.volk},
            {QStringLiteral("nome_fanta"), e.nome_fanta}, {QStringLiteral("codmungest"), e.codmungest},
            {QStringLiteral("logradouro"), e.logradouro}, {QStringLiteral("numero"), e.numero},
            {QStringLiteral("bairro"), e.bairro},         {QStringLiteral("complement"), e.complement},
            {QStringLiteral("cod_cep"), e.cod_cep},       {QStringLiteral("reg_saude"), e.reg_saude},
            {QStringLiteral("dist_sanit"), e.dist_sanit}, {QStringLiteral("cd_motivo_desab"), e.cd_motivo_desab}};
}

// Steps through the establishments that the listing's abre selected and stops at the first one
// with an empty unidade_id. The row is stored before that test, so on the final call f.L already
// holds the blank record. The address and the deactivated listings both read this way.
bool LeEstab(TfrmRlListagem &f)
{
    const TEstabelecimento e = dmConsultas->ProximoEstabelecimentoRl(1001000);
    f.L = LinhaEstab(e);
    return !e.unidade_id.isEmpty();
}

// Gathers the fields into a band, one text line high unless told otherwise. The elements of an
// initializer list are const, so they are copied in and not moved.
TFaixaRl Linha(std::initializer_list<TRotuloRl> rotulos, qreal altura = 12)
{
    TFaixaRl f;
    f.altura = altura;
    for (const TRotuloRl &r : rotulos)
        f.rotulos << r;
    return f;
}

} // namespace

// Address list with three text lines per establishment. The filter decides the layout as well as
// the rows: the heading with the municipality's name and the total appear only when a municipality
// was given.
TDefListagem DefRlEndUnidades(const QString &Unidade, const QString &Municipio)
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlEndUnidades");
    def.titulo = QStringLiteral("Relação de Endereços das Unidades");
    def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlEstabelecimentos(Unidade, Municipio, QString()); };
    def.le = LeEstab;
    // One group around every line: its heading and its total only when a
    // municipality was chosen.
    TNivelRl grupo;
    // A constant key never changes between rows, so the whole report is a single group with one
    // heading and one total.
    grupo.chave = [](TfrmRlListagem &) { return QString(); };
    grupo.cabecalho.altura = 18;
    // The name comes from the chosen filter and not from the row, which is enough because the
    // heading is suppressed when no municipality was chosen.
    grupo.cabecalho.rotulos << Rotulo(0, 3, 60, QStringLiteral("Município"), true)
                            << Valor(62, 3, 477, [Municipio](TfrmRlListagem &) { return NomeMunicipio(Municipio); }, true);
    grupo.cabecalho.imprime = [Municipio](TfrmRlListagem &) { return !Municipio.isEmpty(); };
    // The count starts from 0 once the heading has printed. Without a municipality the total is
    // suppressed as well, so the count is then not shown.
    grupo.cabecalho.apos = [](TfrmRlListagem &f) { f.C[0] = 0; };
    TFaixaRl total;
    total.altura = 18;
    total.rotulos << Rotulo(0, 3, 160, QStringLiteral("Total de Unidades do Município"), true)
                  << Valor(162, 3, 100, [](TfrmRlListagem &f) { return QString::number(f.C[0]); }, true);
    total.imprime = [Municipio](TfrmRlListagem &) { return !Municipio.isEmpty(); };
    // Assigns a copy, so the total band must be complete by now; later changes to the local
    // variable would not reach the group. The same goes for adding the group to def.niveis.
    grupo.rodape = total;
    def.niveis << grupo;
    def.linha.altura = 40;
    def.linha.rotulos << Valor(0, 2, 539, M("nome_fanta"), true);
    // Captures def by reference, which works because the helper is called only inside this
    // function and is not itself stored in the definition.
    auto par = [&def](qreal x, qreal y, qreal wl, const char *legenda, qreal w, TTextoRl v) {
        def.linha.rotulos << Rotulo(x, y, wl, QString::fromUtf8(legenda), true) << Valor(x + wl + 2, y, w, std::move(v));
    };
    // The pairs share out the 539 width: this one ends at 0 + 24 + 2 + 280 = 306 and the next
    // begins at 310. On the third text line the last pair starts at 346 and ends at 539.
    par(0, 14, 24, "End", 280, [](TfrmRlListagem &f) { return f.l("logradouro") + QLatin1Char(' ') + f.l("numero"); });
    par(310, 14, 34, "Bairro", 193, M("bairro"));
    par(0, 26, 30, "Compl", 120, M("complement"));
    par(154, 26, 20, "Cep", 50, M("cod_cep"));
    par(228, 26, 74, "Região de Saúde", 40, M("reg_saude"));
    par(346, 26, 84, "Distrito Sanitário", 107, M("dist_sanit"));
    def.linha.apos = [](TfrmRlListagem &f) { ++f.C[0]; };
    return def;
}

// Lists establishments under their municipality with the type of management of each, and closes
// with totals by type. The index selects the rows, the information line and the totals that are
// shown.
TDefListagem DefRlEstabPorGestao(const QString &Indice, const QString &Municipio)
{
    // Trimmed once, so the comparisons, the query and the summary all see the same text; " 2"
    // works like "2".
    const QString indice = Indice.trimmed();
    TDefListagem def;
    def.estiloB = true;
    def.nome = QStringLiteral("frmRlEstabPorGestao");
    def.titulo = QStringLiteral("Relatório de Estabelecimentos por Gestão");
    def.info = indice == QLatin1String("1")   ? QStringLiteral("Somente Gestão Estadual")
               : indice == QLatin1String("2") ? QStringLiteral("Somente Gestão Municipal")
               : indice == QLatin1String("3") ? QStringLiteral("Somente Gestão Dupla")
                                              : QStringLiteral("Todas ");
    def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlEstabPorGestao(indice, Municipio); };
    def.le = [](TfrmRlListagem &f) { return LeLinhaQuery(dmConsultas->qryConsultaRel1, f.L); };
    def.niveis << NivelMunicipio("codmungest", {{"VOLK", 0, 380}, {"GESTÃO", 382, 157}});
    def.linha = Linha({Valor(0, 0, 380, [](TfrmRlListagem &f) { return f.l("volk") + QStringLiteral(" - ") + f.l("nome_fanta"); }),
                       Valor(382, 0, 157, [](TfrmRlListagem &f) {
                           QString tipo;
                           dmConsultas->BuscaTipoGestao(f.l("unidade_id"), tipo);
                           // Remembers the type for apos, which then needs no second lookup. The
                           // text must therefore be evaluated before apos runs, as otherwise the
                           // line would be counted under the type of the previous one.
                           f.K[0] = tipo;
                           return tipo;
                       })});
    // C[0] every line, C[1] state, C[2] municipal, C[3] the others.
    def.linha.apos = [](TfrmRlListagem &f) {
        // Each line goes into C[0] and into exactly one of the others, so C[1] + C[2] + C[3]
        // equals C[0]. Two state, two municipal and one further line give 5, 2, 2 and 1. Whatever
        // is not exactly ESTADUAL or MUNICIPAL lands in C[3], which the summary prints as dual
        // management.
        ++f.C[0];
        if (f.K[0] == QLatin1String("ESTADUAL"))
            ++f.C[1];
        else if (f.K[0] == QLatin1String("MUNICIPAL"))
            ++f.C[2];
        else
            ++f.C[3];
    };
    TFaixaRl resumo;
    resumo.altura = 54;
    // The helper touches resumo by reference while this function runs, but the inner closure
    // copies all it needs, because it is evaluated long after these locals are gone.
    auto linha = [&resumo, indice](qreal y, const char *texto, int k, QStringList indices) {
        const QString t = QString::fromUtf8(texto);
        resumo.rotulos << Valor(0, y, 400, [t, k, indices, indice](TfrmRlListagem &f) {
            // Index 0 shows all four totals and index 2 only the municipal one. The positions are
            // fixed, so a single total stays at its own height: for index 3 it prints at 28 with
            // blank space above.
            return indices.contains(indice) ? t + QString::number(f.C[static_cast<size_t>(k)]) : QString();
        }, true);
    };
    linha(4, "Total da Gestão Municipal : ", 2, {QStringLiteral("2"), QStringLiteral("0")});
    linha(16, "Total da Gestão Estadual : ", 1, {QStringLiteral("1"), QStringLiteral("0")});
    linha(28, "Total da Gestão Dupla : ", 3, {QStringLiteral("3"), QStringLiteral("0")});
    linha(40, "Total de Estabelecimentos : ", 0, {QStringLiteral("0")});
    def.resumo = resumo;
    return def;
}

// Deactivated establishments with the reason, grouped by managing municipality. An empty Municipio
// leaves the information line blank.
TDefListagem DefRlEstabDesativados(const QString &Municipio, const QString &Info)
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlEstabDesativados");
    def.titulo = QStringLiteral("Relatório de Estabelecimentos Desativados");
    def.info = Municipio.isEmpty() ? QString() : QStringLiteral("Município : ") + Info;
    def.abre = [Municipio](TfrmRlListagem &) { return dmConsultas->AbreRlEstabDesativados(Municipio); };
    def.le = LeEstab;
    def.niveis << NivelMunicipio("codmungest", {{"Estabelecimento", 0, 280}, {"Motivo", 282, 257}});
    def.linha = Linha({Valor(0, 0, 280, [](TfrmRlListagem &f) { return f.l("volk") + QLatin1Char('-') + f.l("nome_fanta"); }),
                       Valor(282, 0, 257, [](TfrmRlListagem &f) {
                           // The row holds only the reason's code, so its description is looked up
                           // for every line. Should the lookup leave ds empty, the code and the
                           // dash still print.
                           QString ds;
                           dmConsultas->BuscaDescricaoMotivoDesativacao(f.l("cd_motivo_desab"), ds);
                           return f.l("cd_motivo_desab") + QLatin1Char('-') + ds;
                       })});
    def.linha.apos = [](TfrmRlListagem &f) { ++f.C[0]; };
    // Nothing resets C[0] between municipalities, so this is the total of the whole report.
    def.resumo = FaixaTexto([](TfrmRlListagem &f) { return QStringLiteral("Total de Estabelecimentos : ") + QString::number(f.C[0]); });
    return def;
}

// Lists registry numbers with their status in words and ends with the total and a legend that
// explains each status.
TDefListagem DefRlVolkNaoValidos(const QString &Municipio)
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlVolkNaoValidos");
    def.titulo = QStringLiteral("Relação de VOLK não válidos");
    def.abre = [Municipio](TfrmRlListagem &) { return dmConsultas->AbreRlVolkNaoValidos(Municipio); };
    def.le = [](TfrmRlListagem &f) {
        const TInfoRl i = dmConsultas->LeRlVolkNaoValidos();
        // The names given here are the ones the level and the line ask f.l for, so renaming a
        // column means changing it in both places.
        f.L = LinhaInfo(i, {"codmungest", "volk", "nome_fanta", "status_estab"});
        // An empty name is the end mark, so a row without one would end the listing.
        return !i.nome.isEmpty();
    };
    def.niveis << NivelMunicipio("codmungest", {{"VOLK", 0, 380}, {"Status", 382, 157}});
    def.linha = Linha({Valor(0, 0, 380, [](TfrmRlListagem &f) { return f.l("volk") + QStringLiteral(" - ") + f.l("nome_fanta"); }),
                       Valor(382, 0, 157, [](TfrmRlListagem &f) {
                           // The status is compared as text: 2, 3 and 4 have their own wording,
                           // and everything else, a blank included, prints as not being in the
                           // file.
                           const QString s = f.l("status_estab");
                           return s == QLatin1String("2")   ? QStringLiteral("Desativado")
                                  : s == QLatin1String("3") ? QStringLiteral("On-line")
                                  : s == QLatin1String("4") ? QStringLiteral("Expirado")
                                                            : QStringLiteral("Não consta no arquivo");
                       })});
    def.linha.apos = [](TfrmRlListagem &f) { ++f.C[0]; };
    TFaixaRl resumo;
    resumo.altura = 90;
    resumo.rotulos << Valor(0, 3, 300, [](TfrmRlListagem &f) { return QStringLiteral("Total : ") + QString::number(f.C[0]); }, true);
    // The array is local, but each entry is turned into a QString in the loop below, so the
    // definition keeps no pointer to it. The last two entries are one sentence split over two
    // printed lines.
    const char *legenda[] = {
        "Legenda :",
        "On-line                            => VOLK gerado a partir do site VOLK e que ainda não foi exportado para o Telmaro",
        "Expirado                         => VOLK gerado pelo VOLK on-line que não foi exportado para o Telmaro no prazo de 30 dias",
        "Desativado                     => VOLK que foi desativado no sitema local e exportado para o Telmaro",
        "Não consta no arquivo => Não consta informação do VOLK no arquivo de VOLK válidos/expirados para competência",
        "vigente na base local"};
    qreal y = 18;
    for (const char *l : legenda) {
        // Compares pointers and not text: only the first element is legenda[0] itself, so only the
        // title is bold.
        resumo.rotulos << Rotulo(0, y, 539, QString::fromUtf8(l), l == legenda[0]);
        // The six entries start at 18, 29, 40, 51, 62 and 73, inside the band height of 90.
        // Another entry would start at 84 and needs a taller band.
        y += 11;
    }
    def.resumo = resumo;
    return def;
}

// One line per outsourced service, grouped by establishment, with the municipality in the column
// heading instead of in a level of its own.
TDefListagem DefRlSrvTerceirizado(const QString &Unidade, const QString &Municipio, const QString &Info)
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlSrvTerceirizado");
    def.titulo = QStringLiteral("Estabelecimentos com Serviços Terceirizados");
    def.info = Info;
    def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlSrvTerceirizado(Unidade, Municipio); };
    def.le = [](TfrmRlListagem &f) {
        const TInfoRl i = dmConsultas->LeRlSrvTerceirizado();
        f.L = LinhaInfo(i, {"cod_mun", "volk", "nome_fanta", "codservico", "cod_class", "cnpjcpf", "ds_servico", "ds_class"});
        // The end is recognised by an empty name, after the row has been stored in f.L.
        return !i.nome.isEmpty();
    };
    // The municipality of the row at hand when the page begins.
    def.primeiraNaAbertura = true;
    def.colunas = FaixaTexto([](TfrmRlListagem &f) {
        return QStringLiteral("Município : IBGE : ") + f.l("cod_mun") + QStringLiteral(" - ") + NomeMunicipio(f.l("cod_mun"));
    });
    TNivelRl estab;
    // Keyed on the registry number alone; the name is only shown. The services of an establishment
    // must follow one another for the heading to print once.
    estab.chave = M("volk");
    estab.cabecalho.altura = 28;
    estab.cabecalho.rotulos << Valor(0, 3, 539, [](TfrmRlListagem &f) {
        return QStringLiteral("VOLK : ") + f.l("volk") + QStringLiteral(" - ") + f.l("nome_fanta");
    }, true);
    estab.cabecalho.rotulos << Legendas(15, {{"Serviço Especializado", 20, 200}, {"Classificação", 222, 200}, {"Prestador", 424, 115}});
    def.niveis << estab;
    // The fields repeat the offsets 20, 222 and 424 of the captions in the establishment heading,
    // and the two have to be changed together.
    def.linha = Linha({Valor(20, 0, 200, [](TfrmRlListagem &f) { return f.l("codservico") + QStringLiteral(" - ") + f.l("ds_servico"); }),
                       Valor(222, 0, 200, [](TfrmRlListagem &f) { return f.l("cod_class") + QStringLiteral(" - ") + f.l("ds_class"); }),
                       Valor(424, 0, 115, M("cnpjcpf"))});
    return def;
}

// Two nested groups, municipality and then establishment, with one line for each pair of service
// and classification.
TDefListagem DefRlEstabServEspec(const QString &CodServ, const QString &DsServ, const QString &CodClass,
                                 const QString &DsClass)
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlEstabServEspec");
    def.titulo = QStringLiteral("Estabelecimentos por Serviços Especializados");
    // With both descriptions the line reads "service  x  classification", with the service alone
    // just that. A classification without a service leaves the information line unset.
    if (!DsServ.trimmed().isEmpty() && !DsClass.trimmed().isEmpty())
        def.info = DsServ + QStringLiteral("  x  ") + DsClass;
    else if (!DsServ.trimmed().isEmpty())
        def.info = DsServ;
    def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlEstabServEspec(CodServ, CodClass); };
    def.le = [](TfrmRlListagem &f) {
        TInfoRl i;
        dmConsultas->LeRlEstabServEspec(i);
        f.L = LinhaInfo(i, {"unidade_id", "estab", "servico", "classificacao", "municipio"});
        // The end test here is on codigo, not on nome as in the outsourced services listing.
        return !i.codigo.isEmpty();
    };
    def.primeiraNaAbertura = true;
    TNivelRl mun;
    mun.chave = M("municipio");
    // Printed just as the column brings it, with no call to NomeMunicipio as in the other
    // headings.
    mun.cabecalho = FaixaTexto([](TfrmRlListagem &f) { return QStringLiteral("Município : IBGE : ") + f.l("municipio"); });
    TNivelRl estab;
    // Grouping by id and not by the printed text keeps two establishments apart even if their
    // descriptions are equal.
    estab.chave = M("unidade_id");
    estab.cabecalho = FaixaTexto([](TfrmRlListagem &f) { return QStringLiteral("VOLK : ") + f.l("estab"); }, 14);
    def.niveis << mun << estab;
    def.linha = Linha({Valor(20, 0, 519, [](TfrmRlListagem &f) { return f.l("servico") + QStringLiteral("  x  ") + f.l("classificacao"); })});
    return def;
}

// A master row per establishment with its licences as detail, and a total at the end. Municipality
// and establishment are each printed only where they change, by comparison with the last printed
// row.
TDefListagem DefRlEstab_Licenciam_Sanitario(const QString &Unidade, const QString &Municipio, const QString &Vencidos,
                                            const QString &Info)
{
    TDefListagem def;
    def.estiloB = true;
    def.nome = QStringLiteral("frmRlEstab_Licenciam_Sanitario");
    // Only an exact "S" selects the title for expired licences. The same value goes to the query,
    // so title and rows follow one parameter.
    def.titulo = Vencidos == QLatin1String("S") ? QStringLiteral("Relatório de Licenciamentos Sanitários Vencidos")
                                                : QStringLiteral("Relatório de Licenciamentos Sanitários");
    def.info = InfoPorFiltro(Unidade, Municipio, QString(), QString(), Info);
    def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlEstabLicenciamSanitario(Unidade, Municipio, Vencidos); };
    def.le = [](TfrmRlListagem &f) { return LeLinhaQuery(dmConsultas->qryConsultaRel1, f.L); };
    def.linha.altura = 28;
    def.linha.rotulos << Valor(0, 2, 539, [](TfrmRlListagem &f) {
        return f.l("cod_mun") != f.K[0] ? QStringLiteral("Município : ") + f.l("cod_mun") + QStringLiteral(" - ") + f.l("nome_mun")
                                        : QString();
    }, true);
    def.linha.rotulos << Valor(0, 14, 539, [](TfrmRlListagem &f) {
        // Tested apart from the municipality, with its own slot K[1]. A second establishment in
        // the same municipality thus prints its own line and leaves the municipality blank.
        return f.l("unidade_id") != f.K[1] ? QStringLiteral("VOLK : ") + f.l("volk") + QStringLiteral(" - ") + f.l("nome_fanta")
                                           : QString();
    }, true);
    // Both codes are stored only after the line's texts have been evaluated; stored sooner, they
    // would equal the current row and neither heading would ever appear.
    def.linha.apos = [](TfrmRlListagem &f) {
        f.K[0] = f.l("cod_mun");
        f.K[1] = f.l("unidade_id");
    };
    def.abreDetalhe = [](TfrmRlListagem &f) { return dmConsultas->AbreRlEstabLicenciamSanitarioDetalhe(f.l("unidade_id")); };
    // Reads from the second query, so the master query keeps its place while the licences are
    // listed.
    def.leDetalhe = [](TfrmRlListagem &f) { return LeLinhaQuery(dmConsultas->qryConsultaRel2, f.D); };
    TFaixaRl linha;
    linha.altura = 24;
    // Fills the local band by reference, so every call has to come before the band is copied into
    // def.linhaDetalhe below.
    auto par = [&linha](qreal x, qreal y, qreal wl, const char *legenda, qreal w, TTextoRl v) {
        linha.rotulos << Rotulo(x, y, wl, QString::fromUtf8(legenda), true) << Valor(x + wl + 2, y, w, std::move(v));
    };
    par(20, 0, 70, "Licenciamento:", 82, [](TfrmRlListagem &f) {
        const QString t = f.d("tp_lic_sani");
        // Codes other than 1 and 2, a blank included, print as a dash; the issuing body below is
        // treated alike.
        return t == QLatin1String("1") ? QStringLiteral("Total")
               : t == QLatin1String("2") ? QStringLiteral("Parcial/Restrições") : QStringLiteral("-");
    });
    par(180, 0, 52, "Expedição:", 60, Dt("data_exped"));
    par(300, 0, 46, "Validade:", 60, Dt("dt_val_lic_sani"));
    par(20, 11, 56, "Documento:", 134, Dt("num_alvara"));
    par(220, 11, 90, "Vigilância Sanitária:", 60, [](TfrmRlListagem &f) {
        const QString t = f.d("ind_orgexp");
        return t == QLatin1String("1") ? QStringLiteral("SES") : t == QLatin1String("2") ? QStringLiteral("SMS") : QStringLiteral("-");
    });
    // Counts detail rows, so the closing total is of licences and not of establishments: two
    // establishments with 2 and 3 licences give 5.
    linha.apos = [](TfrmRlListagem &f) { ++f.C[0]; };
    def.linhaDetalhe = linha;
    def.resumo = FaixaTexto([](TfrmRlListagem &f) { return QStringLiteral("Total : ") + QString::number(f.C[0]); });
    return def;
}
