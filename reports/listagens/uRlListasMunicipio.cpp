// Establishments of each managing municipality with a list of items under
// each (type, levels of care, programmes, therapeutic residences, equipment
// totals): three nested levels over one cursor read one row ahead, each
// heading printed when its key differs from the one printed last.
#include "uRlListagens.h"

#include "uDmConsultas.h"

namespace {

// Only the pointer is captured, not the text, so the name given must outlive the definition. The
// string literals passed in this file do. The column is looked up when the returned function is
// called, so it gives the row held in f.L at that moment.
TTextoRl M(const char *coluna)
{
    return [coluna](TfrmRlListagem &f) { return f.l(coluna); };
}

// The three levels: the municipality (a new page each), the establishment
// (`chave` names it) with the item captions under it, and the item lines.
void TresNiveis(TDefListagem &def, const QString &prefixoMun, const char *chave, TTextoRl textoEstab,
                QList<TRotuloRl> legendas, QList<TRotuloRl> item, qreal alturaItem = 12, bool sempreEstab = false)
{
    // Levels go into def.niveis from the outside in: the municipality at index 0, the
    // establishment at index 1. The reports below adjust niveis[1] after the call and rely on that
    // order.
    TNivelRl mun;
    mun.chave = M("cod_mun");
    mun.cabecalho.altura = 20;
    mun.cabecalho.novaPagina = true;
    mun.cabecalho.rotulos << Valor(0, 4, 539, [prefixoMun](TfrmRlListagem &f) {
        return prefixoMun + f.l("cod_mun") + QStringLiteral(" - ") + f.l("nome_mun");
    }, true);
    // With a municipality chosen its heading never prints: the information
    // line names it.
    mun.cabecalho.imprime = [](TfrmRlListagem &f) { return f.l("cod_mun") != f.K[0]; };
    // K[0] remembers the code last printed, which is what `imprime` compares with. With no
    // municipality chosen it is seeded with an empty text, so the first row's code differs and its
    // heading prints.
    mun.cabecalho.apos = [](TfrmRlListagem &f) { f.K[0] = f.l("cod_mun"); };
    def.niveis << mun;

    // A QString copy that the three lambdas below capture by value, so they can run after this
    // function has returned.
    const QString c = QString::fromLatin1(chave);
    TNivelRl estab;
    // The municipality is part of the key, so the same `chave` value under the next municipality
    // still opens a new group. With type 05 in two municipalities the keys are "A|05" and "B|05".
    estab.chave = [c](TfrmRlListagem &f) { return f.l("cod_mun") + QLatin1Char('|') + f.L.value(c); };
    // 14 holds the title line alone, 28 the title and one row of captions. A report with two
    // caption rows has to raise the height itself after the call.
    estab.cabecalho.altura = legendas.isEmpty() ? 14 : 28;
    estab.cabecalho.rotulos << Valor(0, 2, 539, std::move(textoEstab), true);
    // The captions come placed from the top of their own block and move 14 down to clear the
    // title: y 0 becomes 14, y 10 becomes 24. The list is a by-value parameter, so the caller's
    // copy stays as it was.
    for (TRotuloRl &l : legendas) {
        l.y += 14;
        estab.cabecalho.rotulos << l;
    }
    // The comparison is with `chave` alone, without the municipality. `sempreEstab` overrides it
    // for reports that seed K[1] with the chosen establishment, whose heading would otherwise be
    // held back as already printed.
    estab.cabecalho.imprime = [c, sempreEstab](TfrmRlListagem &f) { return sempreEstab || f.L.value(c) != f.K[1]; };
    estab.cabecalho.apos = [c](TfrmRlListagem &f) { f.K[1] = f.L.value(c); };
    def.niveis << estab;

    def.linha.altura = alturaItem;
    def.linha.rotulos = std::move(item);
}

TTextoRl VolkNome()
{
    return [](TfrmRlListagem &f) { return f.l("volk") + QStringLiteral(" - ") + f.l("nome_fanta"); };
}

// YYYYMM as MM/YYYY.
QString Competencia(const QString &c)
{
    // "202403" gives "03/2024". An empty value is returned empty, since the slices alone would
    // leave a lone "/".
    return c.isEmpty() ? QString() : c.mid(4, 2) + QLatin1Char('/') + c.left(4);
}

// Turns a reader that returns a TInfoRl into a row callback: the names are paired by position with
// the record's fields and stored in f.L, and `fim` names the column whose emptiness marks the end.
template <typename Le>
std::function<bool(TfrmRlListagem &)> LeInfoRl(Le le, std::initializer_list<const char *> nomes, const char *fim)
{
    // The list is copied because the array behind an initializer_list is gone once the call ends,
    // while the lambda is kept in the definition and runs later.
    const std::vector<const char *> n(nomes);
    return [le, n, fim](TfrmRlListagem &f) {
        const TInfoRl i = le();
        // The order here decides which field each name gets: the first name takes `codigo`, the
        // second `nome`, the third `info1` and so on. The names are the report's own, so
        // "nome_mun" in first place reads `codigo`. Changing the order of a names list moves data
        // between columns.
        const QString *campos[] = {&i.codigo, &i.nome,  &i.info1, &i.info2, &i.info3,  &i.info4, &i.info5,
                                   &i.info6,  &i.info7, &i.info8, &i.info9, &i.info10, &i.info11};
        // Without the clear, columns of the row before would stay in f.L.
        f.L.clear();
        // Stops at the shorter of the two lists: names past the thirteenth field are dropped
        // silently, and fields without a name are not stored.
        for (size_t k = 0; k < n.size() && k < std::size(campos); ++k)
            f.L.insert(QString::fromLatin1(n[k]), *campos[k]);
        // A row whose `fim` column is empty counts as the end even if its other columns are
        // filled, so `fim` must name a column that real rows always have.
        return !f.l(fim).isEmpty();
    };
}

} // namespace

TDefListagem DefRlEstabporTipoSubTipo(const QString &Unidade, const QString &Municipio, const QString &Info)
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlEstabporTipoSubTipo");
    def.titulo = QStringLiteral("Relatório de Estabelecimento por Tipo");
    def.info = Info;
    // Seeding K[0] with the chosen municipality makes its heading look already printed, which is
    // how `imprime` in TresNiveis keeps it off the page.
    def.inicia = [Municipio](TfrmRlListagem &f) { f.K[0] = Municipio; };
    def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlEstabPorTipoSubTipo(Unidade, Municipio); };
    // The end is tested on the type code, the fifth name and so `info3`, because the rows are
    // grouped by it here.
    def.le = LeInfoRl([] { return dmConsultas->LeRlEstabPorTipoSubTipo(); },
                      {"nome_mun", "volk", "nome_fanta", "cod_mun", "tp_unid_id", "ds_tipo", "unidade_id"}, "tp_unid_id");
    // Under the municipality the establishment's type, then one
    // establishment a line.
    TresNiveis(def, QStringLiteral("MUNICÍPIO : IBGE : "), "tp_unid_id", [](TfrmRlListagem &f) {
        return QStringLiteral("TIPO : ") + f.l("tp_unid_id") + QStringLiteral(" - ") + f.l("ds_tipo");
    }, {}, {Valor(20, 0, 519, VolkNome())});
    // The type prints again in the next municipality even when it is the same.
    def.niveis[1].cabecalho.imprime = [](TfrmRlListagem &f) {
        // Replaces the condition set by TresNiveis, so it has to come after that call. Comparing
        // the type alone would hide the heading when one municipality ends and the next begins
        // with the same type.
        return f.l("cod_mun") + f.l("tp_unid_id") != f.K[1];
    };
    // Must store exactly the text that `imprime` compares. If only one of the two were changed
    // they would never match, and repeated headings would no longer be held back.
    def.niveis[1].cabecalho.apos = [](TfrmRlListagem &f) { f.K[1] = f.l("cod_mun") + f.l("tp_unid_id"); };
    return def;
}

TDefListagem DefRlEstabporNivelAtencao(const QString &Unidade, const QString &Municipio, const QString &Nivel,
                                       const QString &Info)
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlEstabporNivelAtencao");
    def.titulo = QStringLiteral("Relatório de Estabelecimentos por Nível de Atenção");
    def.info = Info;
    // Only K[0] is seeded, not K[1], so a chosen establishment still gets its heading with the
    // captions under it.
    def.inicia = [Municipio](TfrmRlListagem &f) { f.K[0] = Municipio; };
    def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlEstabPorNivelAtencao(Unidade, Municipio, Nivel); };
    def.le = LeInfoRl([] { return dmConsultas->LeRlEstabPorNivelAtencao(); },
                      {"nome_mun", "volk", "nome_fanta", "cod_mun", "tp_prog", "ds_prog", "unidade_id", "ind_estmun"},
                      "volk");
    TresNiveis(def, QStringLiteral("MUNICÍPIO : IBGE : "), "unidade_id", VolkNome(),
               Legendas(0, {{"Nível de Atenção", 20, 100}, {"Atividade", 122, 320}, {"Gestão", 444, 95}}),
               {Valor(20, 0, 100, [](TfrmRlListagem &f) {
                    // A code other than "1" or "2" leaves the cell blank instead of showing the
                    // raw value.
                    const QString t = f.l("tp_prog");
                    return t == QLatin1String("1") ? QStringLiteral("AMBULATORIAL")
                           : t == QLatin1String("2") ? QStringLiteral("HOSPITALAR") : QString();
                }),
                Valor(122, 0, 320, M("ds_prog")), Valor(444, 0, 95, [](TfrmRlListagem &f) {
                    const QString g = f.l("ind_estmun");
                    return g == QLatin1String("1") ? QStringLiteral("ESTADUAL")
                           : g == QLatin1String("2") ? QStringLiteral("MUNICIPAL") : QString();
                })});
    return def;
}

TDefListagem DefRlEstabporHabilitacao(int Codigo, const QString &Unidade, const QString &Municipio,
                                      const QString &Programa, const QString &Info)
{
    // One report serves five codes: the table gives the title and the word used both as the
    // caption of the first column and as the label of the filter in the information line.
    struct {
        int codigo;
        const char *titulo, *coluna;
    } const tabela[] = {
        {2011202, "Relatório de Estabelecimentos por Habilitação", "Habilitação"},
        {2011203, "Relatório de Estabelecimentos por Regra Contratual", "Regra Contratual"},
        {2011204, "Relatório de Estabelecimentos por Gestão/Metas", "Gestão/Metas"},
        {2011205, "Relatório de Estabelecimentos por Incentivos", "Incentivos"},
        {2011208, "Relatório de Estabelecimentos por Adesão", "Adesão"},
    };
    // A code that is not in the table leaves both texts empty; the report is still built.
    QString titulo, coluna;
    for (const auto &t : tabela)
        if (t.codigo == Codigo) {
            // These texts hold accented letters, so they are decoded as UTF-8, while the plain
            // ASCII column names elsewhere go through fromLatin1.
            titulo = QString::fromUtf8(t.titulo);
            coluna = QString::fromUtf8(t.coluna);
        }
    const bool leitos = Codigo == 2011202;
    TDefListagem def;
    def.nome = QStringLiteral("frmRlEstabporHabilitacao");
    def.titulo = titulo;
    // Needs `coluna` already filled by the search above: for 2011202 the label becomes
    // "Habilitação : ".
    def.info = InfoPorFiltro(Unidade, Municipio, Programa, coluna + QStringLiteral(" : "), Info);
    def.inicia = [Municipio](TfrmRlListagem &f) { f.K[0] = Municipio; };
    def.abre = [=](TfrmRlListagem &) {
        return dmConsultas->AbreRlEstabPorHabilitacao(Codigo, Unidade, Municipio, Programa);
    };
    // The column "codigo" is the fifth name and so comes from `info3`, not from the record's field
    // of the same name. "leitos", the twelfth, comes from `info10`; it is read for all five codes
    // though only one prints it.
    def.le = LeInfoRl([] { return dmConsultas->LeRlEstabPorHabilitacao(); },
                      {"nome_mun", "volk", "nome_fanta", "cod_mun", "codigo", "descricao", "unidade_id", "tipo",
                       "cmpt_ini", "cmpt_fim", "portaria", "leitos"},
                      "volk");
    QList<TRotuloRl> legendas;
    // Each caption shares its left edge and width with the value below it, with 2 between columns.
    // The last one ends at 428 + 70 = 498, which leaves 500 to 539 for the beds.
    legendas << Rotulo(20, 0, 230, coluna, true) << Legendas(0, {{"Tipo", 252, 50}, {"Comp. Inicial", 304, 60, 1},
                                                                 {"Comp. Final", 366, 60, 1}, {"Portaria", 428, 70}});
    QList<TRotuloRl> item{Valor(20, 0, 230, [](TfrmRlListagem &f) { return f.l("codigo") + QStringLiteral(" - ") + f.l("descricao"); }),
                          Valor(252, 0, 50, [](TfrmRlListagem &f) {
                              // Anything but "1", an empty value included, prints as LOCAL.
                              return f.l("tipo") == QLatin1String("1") ? QStringLiteral("FEDERAL") : QStringLiteral("LOCAL");
                          }),
                          Valor(304, 0, 60, [](TfrmRlListagem &f) { return Competencia(f.l("cmpt_ini")); }, false, 1),
                          Valor(366, 0, 60, [](TfrmRlListagem &f) { return Competencia(f.l("cmpt_fim")); }, false, 1),
                          Valor(428, 0, 70, M("portaria"))};
    // The beds only for the habilitations.
    if (leitos) {
        // Caption and value are added under the same condition, so the column appears or
        // disappears as a whole.
        legendas << Rotulo(500, 0, 39, QStringLiteral("Leitos"), true, 2);
        item << Valor(500, 0, 39, M("leitos"), false, 2);
    }
    TresNiveis(def, QStringLiteral("MUNICÍPIO : IBGE : "), "unidade_id", VolkNome(), legendas, item);
    return def;
}

TDefListagem DefRlEstabporResidTerapeutica(const QString &Unidade, const QString &Municipio, const QString &Info)
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlEstabporResidTerapeutica");
    def.titulo = QStringLiteral("Relatório de Estabelecimentos por Residência Terapêutica");
    def.info = Info;
    def.inicia = [Municipio](TfrmRlListagem &f) { f.K[0] = Municipio; };
    def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlEstabPorResidTerapeutica(Unidade, Municipio); };
    // Thirteen names use up the thirteen fields LeInfoRl knows, "desativacao" landing on `info11`.
    // One more name would be dropped without notice.
    def.le = LeInfoRl([] { return dmConsultas->LeRlEstabPorResidTerapeutica(); },
                      {"nome_mun", "volk", "nome_fanta", "cod_mun", "numero", "nome_ref", "unidade_id", "masc", "fem",
                       "profissional", "cbo", "ativacao", "desativacao"},
                      "volk");
    // The residents' caption stands over its two columns, centred on them in
    // the room its row leaves.
    QList<TRotuloRl> legendas = Legendas(0, {{"Qtde Moradores", 164, 80, 1}});
    // The second caption row stands at 10 within the block, which TresNiveis moves to 24.
    legendas << Legendas(10, {{"Número", 20, 40}, {"Nome de Referência", 62, 110}, {"Masc.", 174, 29, 1}, {"Fem.", 205, 29, 1},
                              {"Profissional ou Responsável Técnico", 236, 190}, {"Ativação", 428, 54, 1},
                              {"Desativação", 484, 55, 1}});
    TresNiveis(def, QStringLiteral("MUNICÍPIO : IBGE : "), "unidade_id", VolkNome(), legendas,
               {Valor(20, 0, 40, M("numero")), Valor(62, 0, 110, M("nome_ref")), Valor(174, 0, 29, M("masc"), false, 1),
                Valor(205, 0, 29, M("fem"), false, 1),
                Valor(236, 0, 190, [](TfrmRlListagem &f) {
                    // The name is cut to 30 characters to leave room in the cell for the CBO after
                    // it.
                    return f.l("profissional").left(30) + QStringLiteral(" - CBO : ") + f.l("cbo");
                }),
                Valor(428, 0, 54, M("ativacao"), false, 1), Valor(484, 0, 55, M("desativacao"), false, 1)});
    // TresNiveis allowed 28 for a single caption row; the second row starts at 24 and needs the
    // height up to 38. It has to be set after the call, which would overwrite it.
    def.niveis[1].cabecalho.altura = 38;
    return def;
}

TDefListagem DefRlTipodeEquipporEstab(const QString &Unidade, const QString &Municipio, const QString &Info)
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlTipodeEquipporEstab");
    def.titulo = QStringLiteral("Quantitativo de Tipos de Equipamentos por Estabelecimento");
    def.info = Info;
    // K[1] is seeded as well as K[0], so the heading of a chosen establishment depends on the
    // `sempreEstab` argument passed below.
    def.inicia = [Municipio, Unidade](TfrmRlListagem &f) {
        f.K[0] = Municipio;
        f.K[1] = Unidade;
    };
    def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlTipoEquipPorEstab(Unidade, Municipio); };
    // The equipment columns come before "cod_mun" here, unlike in the other lists, so this names
    // list can't be swapped with theirs.
    def.le = LeInfoRl([] { return dmConsultas->LeRlTipoEquipPorEstab(); },
                      {"nome_mun", "volk", "nome_fanta", "tp_equip", "ds_equip", "cod_mun", "unidade_id", "existente",
                       "em_uso"},
                      "unidade_id");
    // The last argument is true when an establishment was chosen. K[1] then equals its id from the
    // start and the plain comparison would never print the heading. With none chosen K[1] starts
    // empty and the comparison does its work.
    TresNiveis(def, QStringLiteral("MUNICÍPIO : "), "unidade_id",
               [](TfrmRlListagem &f) { return QStringLiteral("VOLK : ") + f.l("volk") + QStringLiteral(" - ") + f.l("nome_fanta"); },
               Legendas(0, {{"TIPO DE EQUIPAMENTO", 20, 300}, {"TOTAL EXISTENTE", 322, 100, 2}, {"TOTAL EM USO", 424, 100, 2}}),
               {Valor(20, 0, 300, [](TfrmRlListagem &f) { return f.l("tp_equip") + QStringLiteral(" - ") + f.l("ds_equip"); }),
                Valor(322, 0, 100, M("existente"), false, 2), Valor(424, 0, 100, M("em_uso"), false, 2)},
               12, !Unidade.isEmpty());
    return def;
}

// --- Professionals by establishment ---

TDefListagem DefRlProfPorEstab(const QString &Unidade, const QString &Municipio, const QString &Info)
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlProfPorEstab");
    def.titulo = QStringLiteral("Relatório de Profissionais por Estabelecimento");
    def.info = InfoPorFiltro(Unidade, Municipio, QString(), QString(), Info);
    // Same seeding as in the equipment report, paired with the same last argument to TresNiveis.
    def.inicia = [Municipio, Unidade](TfrmRlListagem &f) {
        f.K[0] = Municipio;
        f.K[1] = Unidade;
    };
    def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlProfPorEstab(Unidade, Municipio); };
    def.le = LeInfoRl([] { return dmConsultas->LeRlProfPorEstab(); },
                      {"nome_mun", "volk", "nome_fanta", "cpf_prof", "cod_cns", "nome_prof", "cod_cbo", "cod_mun",
                       "unidade_id", "ds_cbo", "dt_entrada"},
                      "unidade_id");
    TresNiveis(def, QStringLiteral("MUNICÍPIO : IBGE : "), "unidade_id",
               [](TfrmRlListagem &f) { return QStringLiteral("VOLK : ") + f.l("volk") + QStringLiteral(" - ") + f.l("nome_fanta"); },
               Legendas(0, {{"CPF", 0, 70}, {"CNS", 72, 80}, {"NOME", 154, 130}, {"CBO", 286, 190}, {"DT ENTRADA", 478, 61, 1}}),
               {Valor(0, 0, 70, M("cpf_prof")), Valor(72, 0, 80, M("cod_cns")), Valor(154, 0, 130, M("nome_prof")),
                Valor(286, 0, 190, [](TfrmRlListagem &f) { return f.l("cod_cbo") + QStringLiteral(" - ") + f.l("ds_cbo"); }),
                Valor(478, 0, 61, M("dt_entrada"), false, 1)},
               12, !Unidade.isEmpty());
    // The heading starts the establishment's counts; C[1] professionals,
    // C[2] links, K[2] the CPF of the line before.
    auto guarda = def.niveis[1].cabecalho.apos;
    // Wraps the callback set by TresNiveis instead of replacing it: `guarda` stores the id in
    // K[1], and without it the heading would be compared with an old one.
    def.niveis[1].cabecalho.apos = [guarda](TfrmRlListagem &f) {
        guarda(f);
        // Cleared so that a professional who ends one establishment and begins the next is counted
        // in both.
        f.K[2].clear();
        f.C[1] = f.C[2] = 0;
    };
    // Counts a professional when the CPF differs from the line before, so one person's links must
    // come on consecutive rows. CPFs A, A, B give C[1] = 2 and C[2] = 3, printed as 2/3; A, B, A
    // would give 3/3.
    def.linha.apos = [](TfrmRlListagem &f) {
        if (f.l("cpf_prof") != f.K[2])
            ++f.C[1];
        ++f.C[2];
        f.K[2] = f.l("cpf_prof");
    };
    TFaixaRl rodape = FaixaTexto([](TfrmRlListagem &f) {
        return QStringLiteral("Total de Profissionais/Vínculos: ") + QString::number(f.C[1]) + QLatin1Char('/')
               + QString::number(f.C[2]);
    });
    // The establishment's counts join the grand totals after its footer and before the next
    // heading sets them to zero. Someone working in two establishments therefore counts twice in
    // C[3].
    rodape.apos = [](TfrmRlListagem &f) {
        f.C[3] += f.C[1];
        f.C[4] += f.C[2];
    };
    def.niveis[1].rodape = rodape;
    def.resumo = FaixaTexto([](TfrmRlListagem &f) {
        return QStringLiteral("Total Geral de Profissionais/Vínculos: ") + QString::number(f.C[3]) + QLatin1Char('/')
               + QString::number(f.C[4]);
    });
    return def;
}

namespace {

// The master band of the establishments with their professionals: the
// municipality and the establishment each when they change, then the
// captions of the lines.
void MestreMunicipioEstab(TDefListagem &def, std::initializer_list<TLegendaRl> legendas)
{
    // The height is fixed: municipality at 2, establishment at 14, captions at 27. A heading that
    // doesn't change gives an empty text and leaves its space blank, so the captions stay in
    // place.
    def.linha.altura = 40;
    def.linha.rotulos << Valor(0, 2, 539, [](TfrmRlListagem &f) {
        return f.l("cod_mun") != f.K[0] ? QStringLiteral("Município : ") + f.l("cod_mun") + QStringLiteral(" - ") + f.l("nome_mun")
                                        : QString();
    }, true);
    def.linha.rotulos << Valor(0, 14, 539, [](TfrmRlListagem &f) {
        return f.l("unidade_id") != f.K[1] ? QStringLiteral("VOLK : ") + f.l("volk") + QStringLiteral(" - ") + f.l("nome_fanta")
                                           : QString();
    }, true);
    def.linha.rotulos << Legendas(27, legendas);
    // Runs after the band because its texts still need the earlier K[0] and K[1]. C[1] goes back
    // to zero here, so the detail lines of each master row are counted from the start.
    def.linha.apos = [](TfrmRlListagem &f) {
        f.K[0] = f.l("cod_mun");
        f.K[1] = f.l("unidade_id");
        f.C[1] = 0;
    };
}

TTextoRl Dt(const char *coluna)
{
    // Counterpart of M for the detail row: it reads through f.d, not f.l, and the same rule on the
    // life of the name applies.
    return [coluna](TfrmRlListagem &f) { return f.d(coluna); };
}

} // namespace

TDefListagem DefRlProfWuxNaoWux(const QString &Unidade, const QString &Municipio, const QString &Info)
{
    TDefListagem def;
    def.estiloB = true;
    def.nome = QStringLiteral("frmRlProfWuxNaoWux");
    def.titulo = QStringLiteral("Relatório de Profissionais WUX e não WUX");
    def.info = InfoPorFiltro(Unidade, Municipio, QString(), QString(), Info);
    def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlProfWuxNaoWux(Unidade, Municipio); };
    // The master row goes straight from the query into f.L, with no list of names and no `fim`
    // column. The names used below must therefore match the query's columns.
    def.le = [](TfrmRlListagem &f) { return LeLinhaQuery(dmConsultas->qryConsultaRel1, f.L); };
    MestreMunicipioEstab(def, {{"CPF", 0, 80}, {"CNS", 82, 100}, {"Nome", 184, 280}, {"WUX", 466, 73, 1}});
    // Opened with the id of the current master row. The details are read through qryConsultaRel2,
    // so the master's place in qryConsultaRel1 is not disturbed.
    def.abreDetalhe = [](TfrmRlListagem &f) { return dmConsultas->AbreRlProfWuxNaoWuxDetalhe(f.l("unidade_id")); };
    def.leDetalhe = [](TfrmRlListagem &f) { return LeLinhaQuery(dmConsultas->qryConsultaRel2, f.D); };
    TFaixaRl linha;
    linha.rotulos << Valor(0, 0, 80, Dt("cpf_prof")) << Valor(82, 0, 100, Dt("cod_cns")) << Valor(184, 0, 280, Dt("nome_prof"))
                  << Valor(466, 0, 73, [](TfrmRlListagem &f) {
                         // Only "S" gives Sim; any other value, an empty one included, prints Não.
                         return f.d("tp_wux_nao_wux") == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não");
                     }, false, 1);
    // C[1] is the establishment's count, reset by the master band; C[0] is not reset and runs on
    // to the summary. Both count detail lines, not distinct CPFs.
    linha.apos = [](TfrmRlListagem &f) {
        ++f.C[1];
        ++f.C[0];
    };
    def.linhaDetalhe = linha;
    def.rodapeDetalhe = FaixaTexto([](TfrmRlListagem &f) { return QStringLiteral("Total de Profissionais : ") + QString::number(f.C[1]); });
    def.resumo = FaixaTexto([](TfrmRlListagem &f) { return QStringLiteral("Total Geral de Profissionais : ") + QString::number(f.C[0]); });
    return def;
}

TDefListagem DefRlProfDesligadosEstab(const QString &Unidade, const QString &Municipio, const QString &Cpf,
                                      const QString &Info)
{
    TDefListagem def;
    def.estiloB = true;
    def.nome = QStringLiteral("frmRlProfDesligadosEstab");
    def.titulo = QStringLiteral("Relatório de Profissionais Desligados no Estabelecimento");
    def.info = InfoPorFiltro(Unidade, Municipio, Cpf, QStringLiteral("Profissional : "), Info);
    def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlProfDesligadosEstab(Unidade, Municipio, Cpf); };
    def.le = [](TfrmRlListagem &f) { return LeLinhaQuery(dmConsultas->qryConsultaRel1, f.L); };
    MestreMunicipioEstab(def, {{"CPF", 0, 70}, {"Nome", 72, 150}, {"CBO", 224, 40}, {"Entrada", 266, 52, 1},
                               {"Deslig", 320, 52, 1}, {"Motivo Desligamento", 374, 165}});
    // The CPF filter is passed here as well as to the master query, so the detail query gets the
    // same choice.
    def.abreDetalhe = [Cpf](TfrmRlListagem &f) { return dmConsultas->AbreRlProfDesligadosEstabDetalhe(f.l("unidade_id"), Cpf); };
    def.leDetalhe = [](TfrmRlListagem &f) { return LeLinhaQuery(dmConsultas->qryConsultaRel2, f.D); };
    TFaixaRl linha;
    // A name that goes on in further lines keeps 4 pt clear of the next
    // column.
    linha.rotulos << Valor(0, 0, 70, Dt("cpf_prof")) << Valor(72, 0, 148, Dt("nome_prof")) << Valor(224, 0, 40, Dt("cod_cbo"))
                  << Valor(266, 0, 52, [](TfrmRlListagem &f) {
                         // An entry is shown only when the leaving came after it.
                         const QString entrada = f.d("dt_entrada").trimmed();
                         // An empty or malformed text gives an invalid QDate, which the test below
                         // catches.
                         const QDate e = QDate::fromString(entrada, QStringLiteral("dd/MM/yyyy"));
                         const QDate s = QDate::fromString(f.d("dt_desligamento").trimmed(), QStringLiteral("dd/MM/yyyy"));
                         // Compared as dates because the text starts with the day: as text
                         // "10/03/2020" would sort after "05/02/2021". Those two print the entry;
                         // an entry on the leaving day itself, or a date that can't be read on
                         // either side, prints "-".
                         return !entrada.isEmpty() && e.isValid() && s.isValid() && s > e ? entrada : QStringLiteral("-");
                     }, false, 1)
                  << Valor(320, 0, 52, Dt("dt_desligamento"), false, 1)
                  << Valor(374, 0, 165, [](TfrmRlListagem &f) {
                         // The separator is printed even when the code or the description is
                         // empty.
                         return f.d("cd_motivo_deslig") + QStringLiteral(" - ") + f.d("ds_motivo_deslig");
                     });
    // Same pair of counters as in the WUX report: C[1] for the establishment's footer, C[0] for
    // the summary. A person with two leavings counts twice.
    linha.apos = [](TfrmRlListagem &f) {
        ++f.C[1];
        ++f.C[0];
    };
    def.linhaDetalhe = linha;
    def.rodapeDetalhe = FaixaTexto([](TfrmRlListagem &f) { return QStringLiteral("Total de Profissionais : ") + QString::number(f.C[1]); });
    def.resumo = FaixaTexto([](TfrmRlListagem &f) { return QStringLiteral("Total Geral de Profissionais : ") + QString::number(f.C[0]); });
    return def;
}
