// Professionals under a heading of a link type or of an occupation, the
// national control bases of professionals and the justifications: master
// rows that each open their detail, whose lines print only when there are
// any.
#include "uRlListagens.h"

#include "uDmConsultas.h"
#include "uFuncoes.h"

namespace {

// Master rows come from the first report query and land in f.L, which the heading labels read
// through M() or f.l(). The false that ends the reading comes straight from LeLinhaQuery.
bool LeMestre(TfrmRlListagem &f)
{
    return LeLinhaQuery(dmConsultas->qryConsultaRel1, f.L);
}

// Uses a second query and a second row. The detail is opened while a master row is still current,
// so sharing either with LeMestre would lose the master's place and its columns.
bool LeDetalhe(TfrmRlListagem &f)
{
    return LeLinhaQuery(dmConsultas->qryConsultaRel2, f.D);
}

// A column of the master row or of the detail row.
TTextoRl M(const char *coluna)
{
    // The lambda keeps the pointer, not a copy of the text. Pass string literals, as the
    // definitions below do; a pointer into a temporary string would dangle by the time the label
    // is printed.
    return [coluna](TfrmRlListagem &f) { return f.l(coluna); };
}
TTextoRl Dt(const char *coluna)
{
    return [coluna](TfrmRlListagem &f) { return f.d(coluna); };
}

// A caption in bold and its value beside it.
void Par(TFaixaRl &faixa, qreal x, qreal y, qreal wLegenda, const char *legenda, qreal w, TTextoRl valor,
         bool negrito = false)
{
    // The value starts 2 to the right of the caption's end: a caption at x 0 with width 60 puts
    // its value at x 62. The caption is read as UTF-8, which keeps the accented ones intact.
    faixa.rotulos << Rotulo(x, y, wLegenda, QString::fromUtf8(legenda), true)
                  << Valor(x + wLegenda + 2, y, w, std::move(valor), negrito);
}

// The default height fits a single line of text. A band with a second line has to ask for more, as
// the link listings do with 24.
TFaixaRl Linha(std::initializer_list<TRotuloRl> rotulos, qreal altura = 12)
{
    TFaixaRl f;
    f.altura = altura;
    for (const TRotuloRl &r : rotulos)
        f.rotulos << r;
    return f;
}

// The three levels of a link kind: code-description of each, joined by
// "  /  ".
QString TextoVinculacao(const TLinhaRl &l, const QString &primeira)
{
    auto v = [&l](const char *c) { return l.value(QString::fromLatin1(c)); };
    // The first description is a parameter because DefRlProfMuitosVinculos replaces it in one
    // case; the rest is read from the row. Codes 01, 02 and 00 with descriptions A, B and C give
    // "01-A  /  02-B  /  00-C".
    return v("cd_vinculacao") + QLatin1Char('-') + primeira + QStringLiteral("  /  ") + v("tp_vinculo")
           + QLatin1Char('-') + v("ds_vinculo") + QStringLiteral("  /  ") + v("tp_subvinculo") + QLatin1Char('-')
           + v("ds_subvinculo");
}

// "TOTAL: " + the group's lines, only when there were any.
TFaixaRl TotalGrupo(const QString &prefixo)
{
    // C[1] is the counter of the current group: the master row's apos sets it to zero and the
    // detail line's apos raises it. It is read through a lambda so that the footer gets the count
    // at printing time, not the one at definition time.
    return FaixaTotalSePositivo(prefixo, [](TfrmRlListagem &f) { return f.C[1]; });
}

// A band with height and no labels, used as a footer that only leaves space between groups.
TFaixaRl Vazia()
{
    TFaixaRl f;
    f.altura = 6;
    return f;
}

} // namespace

// Builds the description of the listing and runs no query itself: the lambdas stored in def do
// that later, when the listing is produced. Both variants share the heading and the first detail
// line; ComCnpj selects other queries and adds a second line about the employer.
TDefListagem DefRlProfPorTpVinculacao(bool ComCnpj, const QString &Unidade, const QString &Municipio,
                                      const QString &Vinculacao, const QString &Info)
{
    TDefListagem def;
    def.estiloB = true;
    def.nome = ComCnpj ? QStringLiteral("frmRlProfPorTpVinculacao_ComCNPJ") : QStringLiteral("frmRlProfPorTpVinculacao");
    def.titulo = ComCnpj ? QStringLiteral("Relatório de Profissionais por Vinculação : Intermediados/Cedidos por CNPJ")
                         : QStringLiteral("Relatório de Profissionais por Vinculação");
    def.info = InfoPorFiltro(Unidade, Municipio, Vinculacao, QStringLiteral("Vinculação : "), Info);
    // Captured by copy on purpose. The parameters are references that may be gone when the listing
    // calls this, after the function has returned.
    def.abre = [=](TfrmRlListagem &) {
        return ComCnpj ? dmConsultas->AbreRlProfPorTpVinculacaoComCnpj(Unidade, Vinculacao)
                       : dmConsultas->AbreRlProfPorTpVinculacao(Unidade, Vinculacao);
    };
    def.le = LeMestre;
    def.linha.altura = 18;
    Par(def.linha, 0, 4, 60, "Vinculação :", 479,
        [](TfrmRlListagem &f) { return TextoVinculacao(f.L, f.l("ds_vinculacao")); }, true);
    // Only the variant without CNPJ asks for a new page at each heading; the CNPJ one lets
    // headings follow each other.
    def.linha.novaPagina = !ComCnpj;
    // Restarts the group's count with each heading, otherwise one heading's total would include
    // the lines of those before it. C[0] is left alone because it carries the grand total.
    def.linha.apos = [](TfrmRlListagem &f) { f.C[1] = 0; };
    def.abreDetalhe = [=](TfrmRlListagem &f) {
        // The three codes travel as one key with no separator: 01, 02 and 00 become "010200".
        // Their order and widths matter to whoever takes the key apart.
        const QString codigo = f.l("cd_vinculacao") + f.l("tp_vinculo") + f.l("tp_subvinculo");
        return ComCnpj ? dmConsultas->AbreRlProfPorTpVinculacaoComCnpjDetalhe(codigo, Unidade, Municipio)
                       : dmConsultas->AbreRlProfPorTpVinculacaoDetalhe(codigo, Unidade, Municipio);
    };
    def.leDetalhe = LeDetalhe;
    TFaixaRl cab = FaixaLegendas({{"CPF", 0, 70}, {"CNS", 72, 90}, {"Nome", 164, 168}, {"VOLK", 336, 50}, {"CBO", 388, 151}});
    TFaixaRl linha = Linha({Valor(0, 0, 70, Dt("cpf_prof")), Valor(72, 0, 90, Dt("cod_cns")),
                            Valor(164, 0, 168, Dt("nome_prof")), Valor(336, 0, 50, Dt("volk")),
                            Valor(388, 0, 151, [](TfrmRlListagem &f) { return f.d("cod_cbo") + QStringLiteral(" - ") + f.d("ds_cbo"); })});
    // The employer's data needs a second line of text, so the caption band grows to 26 and the
    // detail band to 24. Captions go at y 13 and values at y 12, and each pair shares the same x
    // and width.
    if (ComCnpj) {
        cab.altura = 26;
        cab.rotulos << Legendas(13, {{"CNPJ do Empregador", 72, 120}, {"Natureza Jurídica do Empregador", 194, 345}});
        linha.altura = 24;
        auto cnpj = [](TfrmRlListagem &f) {
            // A link without an employer CNPJ prints a blank instead of passing blanks to the
            // formatter.
            return f.d("nu_cnpj_det_vinc").trimmed().isEmpty() ? QString() : FormataCNPJ(f.d("nu_cnpj_det_vinc"));
        };
        auto natureza = [](TfrmRlListagem &f) {
            const QString c = f.d("nu_cnpj_det_vinc").trimmed();
            if (c.isEmpty())
                return QString();
            QString codigo, texto;
            // Done in two steps: the CNPJ gives the code of the legal nature, then the code gives
            // the text to print. Both calls run whenever the label is evaluated, so they are
            // repeated for each detail line that has a CNPJ.
            dmConsultas->BuscaNaturezaJuridicaCnpj(c, codigo);
            // A CNPJ outside the national base has no legal nature to show.
            if (!codigo.trimmed().isEmpty())
                dmConsultas->FormataNaturezaJuridica(codigo, texto);
            return texto;
        };
        linha.rotulos << Valor(72, 12, 120, cnpj) << Valor(194, 12, 345, natureza);
    }
    // Counts printed lines, not people: a professional listed under two headings adds 1 to each
    // group total and 2 to the grand total.
    linha.apos = [](TfrmRlListagem &f) {
        ++f.C[1];
        ++f.C[0];
    };
    // The bands are handed over only now, after the CNPJ part has enlarged them. The assignment
    // copies, so labels added to cab or linha further down would not reach def.
    def.cabecalhoDetalhe = cab;
    def.linhaDetalhe = linha;
    def.rodapeDetalhe = TotalGrupo(QStringLiteral("TOTAL: "));
    // The grand total goes through FaixaTexto, without the positive test that the group totals
    // have.
    def.resumo = FaixaTexto([](TfrmRlListagem &f) { return QStringLiteral("TOTAL GERAL: ") + QString::number(f.C[0]); });
    return def;
}

// The 1999A variant ignores Cbo: its master query takes only Unidade, and Info is printed as it
// comes instead of being composed from the filters. From the heading down both variants share the
// same detail query.
TDefListagem DefRlProfPorCBO(bool Cbo1999A, const QString &Unidade, const QString &Municipio, const QString &Cbo,
                             const QString &Info)
{
    TDefListagem def;
    def.estiloB = true;
    def.nome = Cbo1999A ? QStringLiteral("frmRlProfPorCBO_1999A") : QStringLiteral("frmRlProfPorCBO");
    def.titulo = Cbo1999A ? QStringLiteral("Profissionais com CBO 1999A1 e 1999A2")
                          : QStringLiteral("Relatório de Profissionais por CBO");
    def.info = Cbo1999A ? Info : InfoPorFiltro(Unidade, Municipio, Cbo, QStringLiteral("CBO : "), Info);
    def.abre = [=](TfrmRlListagem &) {
        return Cbo1999A ? dmConsultas->AbreRlProfPorCbo1999A(Unidade) : dmConsultas->AbreRlProfPorCbo(Unidade, Cbo);
    };
    def.le = LeMestre;
    def.linha.altura = 18;
    Par(def.linha, 0, 4, 40, "CBO :", 499,
        [](TfrmRlListagem &f) { return f.l("cod_cbo") + QStringLiteral(" - ") + f.l("descricao"); }, true);
    // The reverse of the link listing: here it is the special variant that starts a page at each
    // heading.
    def.linha.novaPagina = Cbo1999A;
    def.linha.apos = [](TfrmRlListagem &f) { f.C[1] = 0; };
    def.abreDetalhe = [=](TfrmRlListagem &f) {
        // The occupation is taken from the master row and not from the Cbo filter, so each heading
        // lists its own professionals. The unit is passed again to keep the detail within the
        // selection made for the master.
        return dmConsultas->AbreRlProfPorCboDetalhe(Unidade, Municipio, f.l("cod_cbo"));
    };
    def.leDetalhe = LeDetalhe;
    def.cabecalhoDetalhe = FaixaLegendas({{"CPF", 0, 70}, {"CNS", 72, 90}, {"NOME", 164, 178},
                                          {Cbo1999A ? "VOLK" : "ESTABELECIMENTO", 346, 193}});
    TFaixaRl linha = Linha({Valor(0, 0, 70, Dt("cpf_prof")), Valor(72, 0, 90, Dt("cod_cns")),
                            Valor(164, 0, 178, Dt("nome_prof")),
                            Valor(346, 0, 193, [Cbo1999A](TfrmRlListagem &f) {
                                // Has to follow the same flag as the caption of this column: under
                                // "VOLK" only the number is printed, under "ESTABELECIMENTO" the
                                // number and the name.
                                return Cbo1999A ? f.d("volk") : f.d("volk") + QStringLiteral(" - ") + f.d("nome_fanta");
                            })});
    // Only the group counter is raised, since this listing has no summary band to print a grand
    // total.
    linha.apos = [](TfrmRlListagem &f) { ++f.C[1]; };
    def.linhaDetalhe = linha;
    def.rodapeDetalhe = TotalGrupo(QStringLiteral("TOTAL: "));
    return def;
}

TDefListagem DefRlProfPorEstabPorCBO(const QString &Unidade, const QString &Municipio, const QString &Cbo,
                                     const QString &Info)
{
    TDefListagem def;
    def.estiloB = true;
    def.nome = QStringLiteral("frmRlProfPorEstabPorCBO");
    def.titulo = QStringLiteral("Relatório de Profissionais por Estabelecimento e CBO");
    def.info = Info;
    // The master query returns one flat run of rows, which the two levels below divide by watching
    // their keys. It must deliver the rows of a municipality together, and within it those of an
    // establishment, or the headings would repeat.
    def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlProfPorEstabPorCbo(Unidade, Municipio, Cbo); };
    def.le = LeMestre;
    // Used both as the group's key and in its caption, so the heading changes exactly when the
    // text it prints changes.
    auto estab = [](TfrmRlListagem &f) { return f.l("volk") + QStringLiteral(" - ") + f.l("nome_fanta"); };
    // The municipality and the establishment head their occupations as
    // groups: each prints when it changes, and a page that goes on under
    // them names them again.
    TNivelRl mun;
    mun.chave = M("cod_mun");
    mun.cabecalho.altura = 14;
    mun.cabecalho.rotulos << Valor(0, 2, 539, [](TfrmRlListagem &f) {
        return QStringLiteral("Município : ") + f.l("cod_mun") + QStringLiteral(" - ") + f.l("nome_mun");
    }, true);
    // The outer level is added before the inner one: municipality first, then establishment.
    def.niveis << mun;
    TNivelRl est;
    est.chave = [estab](TfrmRlListagem &f) { return estab(f); };
    est.cabecalho.altura = 12;
    est.cabecalho.rotulos << Valor(0, 0, 539, [estab](TfrmRlListagem &f) {
        return QStringLiteral("Estabelecimento: ") + estab(f);
    }, true);
    def.niveis << est;
    def.linha.altura = 14;
    Par(def.linha, 0, 0, 40, "CBO :", 499,
        [](TfrmRlListagem &f) { return f.l("cod_cbo") + QStringLiteral(" - ") + f.l("descricao"); });
    def.linha.apos = [](TfrmRlListagem &f) { f.C[1] = 0; };
    def.abreDetalhe = [](TfrmRlListagem &f) {
        // The filters have already been applied to the master rows, so the detail needs nothing
        // but the row's own unit, municipality and occupation. That is why this lambda captures
        // nothing.
        return dmConsultas->AbreRlProfPorEstabPorCboDetalhe(f.l("unidade_id"), f.l("cod_mun"), f.l("cod_cbo"));
    };
    def.leDetalhe = LeDetalhe;
    def.cabecalhoDetalhe = FaixaLegendas({{"CPF", 0, 70}, {"CNS", 72, 90}, {"NOME", 164, 250}, {"DATA ENTRADA", 416, 123, 1}});
    TFaixaRl linha = Linha({Valor(0, 0, 70, Dt("cpf_prof")), Valor(72, 0, 90, Dt("cod_cns")), Valor(164, 0, 250, Dt("nome_prof")),
                            Valor(416, 0, 123, [](TfrmRlListagem &f) {
                                QString data;
                                // The entry date is not a column of the detail query; it is looked
                                // up for each line from the keys of the link. If the look-up fills
                                // nothing in, data stays empty and the column is blank.
                                dmConsultas->BuscaDtEntradaVinculo(f.d("unidade_id"), f.d("prof_id"), f.d("cod_cbo"),
                                                                   f.d("ind_vinc"), f.d("tp_wux_nao_wux"), QString(), data);
                                return data;
                            }, false, 1)});
    linha.apos = [](TfrmRlListagem &f) { ++f.C[1]; };
    def.linhaDetalhe = linha;
    def.rodapeDetalhe = TotalGrupo(QStringLiteral("TOTAL de Profissionais por CBO: "));
    return def;
}

// --- National control bases and justifications ---

TDefListagem DefRlProfMuitosVinculos(int Codigo, const QString &Cpf, const QString &Info)
{
    TDefListagem def;
    def.estiloB = true;
    // Three listings share this layout, with one row per link grouped under the professional and
    // no detail query. Only the public one has the sphere column and the special text for links of
    // code 01.
    const bool publicos = Codigo == 2012300;
    switch (Codigo) {
    case 2012300:
        def.nome = QStringLiteral("frmRlProfMais2VincPubl");
        def.titulo = QStringLiteral("Profissionais com mais de 2 vínculos públicos");
        def.abre = [Cpf](TfrmRlListagem &) { return dmConsultas->AbreRlProfMais2VincPubl(Cpf); };
        break;
    case 2012400:
        def.nome = QStringLiteral("frmRlProfMais5VincPriv");
        def.titulo = QStringLiteral("Profissionais com mais de 5 vínculos privados");
        def.abre = [Cpf](TfrmRlListagem &) { return dmConsultas->AbreRlProfMais5VincPriv(Cpf); };
        break;
    // Takes every code other than the two above, so a new report code needs its own case or it
    // will print the ESF listing.
    default:
        def.nome = QStringLiteral("frmRlProfESFMais3Estab");
        def.titulo = QStringLiteral("Profissionais ESF em mais de 3 estabelecimentos");
        def.abre = [Cpf](TfrmRlListagem &) { return dmConsultas->AbreRlProfEsfMais3Estab(Cpf); };
        break;
    }
    def.info = Info;
    def.le = LeMestre;
    // Without the sphere column the others keep their places.
    TNivelRl prof;
    // The heading is printed again when the name changes, so the query must return the links of a
    // professional one after the other.
    prof.chave = M("nome_prof");
    // The link's three levels are long: they go on a line of their own,
    // with the entry date after them.
    prof.cabecalho.altura = 42;
    // With an empty CPF the whole line is left blank, the name included.
    prof.cabecalho.rotulos << Valor(0, 3, 539, [](TfrmRlListagem &f) {
        return f.l("cpf_prof").isEmpty() ? QString()
                                         : QStringLiteral("CPF : ") + f.l("cpf_prof") + QStringLiteral(" - ") + f.l("nome_prof");
    }, true);
    prof.cabecalho.rotulos << Legendas(16, {{"VOLK", 0, 300}, {"MUN", 302, 50}});
    // The sphere takes x 354 to 404, between the municipality and the CBO at 406. The same
    // condition guards its value in the row below; change both together, or a caption would stand
    // without values.
    if (publicos)
        prof.cabecalho.rotulos << Rotulo(354, 16, 50, QStringLiteral("ESFERA"), true);
    prof.cabecalho.rotulos << Legendas(16, {{"CBO", 406, 60}}) << Legendas(28, {{"VINCULAÇÃO", 20, 440}, {"ENTRADA", 470, 69}});
    // Leaves a gap of 6 after the last link of each professional.
    prof.rodape = Vazia();
    def.niveis << prof;
    // The name keeps 4 pt clear of the municipality column.
    def.linha = Linha({Valor(0, 0, 298, [](TfrmRlListagem &f) { return f.l("co_volk") + QStringLiteral(" - ") + f.l("no_fantasia"); }),
                       Valor(302, 0, 50, M("co_municipio_gestor"))}, 24);
    if (publicos)
        def.linha.rotulos << Valor(354, 0, 50, M("co_esfera_administrativa"));
    // The row has two lines of text: the CBO closes the first, and the link and its entry date sit
    // at y 11 under their own captions. The x positions 406, 20 and 470 repeat those of the
    // heading.
    def.linha.rotulos << Valor(406, 0, 60, M("co_cbo"))
                      << Valor(20, 11, 440, [publicos](TfrmRlListagem &f) {
                             // In the public listing a link of code 01 shows "VINC EMPREG" in
                             // place of its description, giving "01-VINC EMPREG  /  ..." with the
                             // other two levels unchanged. The private and ESF listings keep the
                             // description from the row.
                             const bool empregado = publicos && f.l("cd_vinculacao") == QLatin1String("01");
                             return TextoVinculacao(f.L, empregado ? QStringLiteral("VINC EMPREG") : f.l("ds_vinculacao"));
                         })
                      << Valor(470, 11, 69, M("dt_entrada"));
    return def;
}

// A plain table without groups or detail. The test is for the exact text "PROVAB"; any other value
// of Programa, an empty one included, gives the MAIS MÉDICOS listing.
TDefListagem DefRlProfPROVAB(const QString &Programa)
{
    TDefListagem def;
    def.estiloB = true;
    const bool provab = Programa == QLatin1String("PROVAB");
    def.nome = QStringLiteral("frmRlProfPROVAB");
    def.titulo = provab ? QStringLiteral("Profissionais participantes do PROVAB")
                        : QStringLiteral("Profissionais participantes do MAIS MÉDICOS");
    def.abre = [provab](TfrmRlListagem &) {
        return provab ? dmConsultas->AbreRlProfProvab() : dmConsultas->AbreRlProfMaisMedicos();
    };
    // The reader must belong to the query that def.abre opened, hence the same flag in both. The
    // row arrives as a TInfoRl and LinhaInfo gives its fields the names that the M() labels ask
    // for. An empty codigo marks the end of the rows.
    def.le = [provab](TfrmRlListagem &f) {
        const TInfoRl i = provab ? dmConsultas->LeRlProfProvab() : dmConsultas->LeRlProfMaisMedicos();
        f.L = LinhaInfo(i, {"nu_cpf", "nome_prof", "dt_adesao", "municipio", "perfil"});
        return !i.codigo.isEmpty();
    };
    def.colunas = FaixaLegendas({{"CPF", 0, 70}, {"Nome", 72, 170}, {"Adesão", 244, 60, 1},
                                 {"Município de atuação", 306, 150}, {"Perfil", 458, 81}});
    def.linha = Linha({Valor(0, 0, 70, M("nu_cpf")), Valor(72, 0, 170, M("nome_prof")), Valor(244, 0, 60, M("dt_adesao"), false, 1),
                       Valor(306, 0, 150, M("municipio")), Valor(458, 0, 81, M("perfil"))});
    def.linha.apos = [](TfrmRlListagem &f) { ++f.C[0]; };
    def.resumo = FaixaTotalSePositivo(QStringLiteral("TOTAL: "), [](TfrmRlListagem &f) { return f.C[0]; });
    return def;
}

// Rows are grouped by municipality and have no detail query; C[0] counts them for the total at the
// end.
TDefListagem DefRlProfCritLotMaisMed(const QString &Unidade, const QString &Municipio, const QString &Info)
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlProfCritLotMaisMed");
    def.titulo = QStringLiteral("Relatório de Critério Lotação Prof Mais Médico no Estabelecimento");
    def.info = Info;
    def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlProfCritLotMaisMed(Unidade, Municipio); };
    def.le = [](TfrmRlListagem &f) {
        const TInfoRl i = dmConsultas->LeRlProfCritLotMaisMed();
        f.L = LinhaInfo(i, {"criterio", "co_municipio", "nome_mun", "co_volk", "nome_fanta", "co_area", "co_equipe"});
        // The end is recognised by an empty info2, whereas the PROVAB reader tests codigo.
        return !i.info2.isEmpty();
    };
    TNivelRl mun;
    mun.chave = M("co_municipio");
    mun.cabecalho.altura = 30;
    // Each municipality starts a page. The column captions are part of this heading, not of
    // def.colunas, so they come with it.
    mun.cabecalho.novaPagina = true;
    mun.cabecalho.rotulos << Valor(0, 3, 539, [](TfrmRlListagem &f) {
        return QStringLiteral("Município : IBGE : ") + f.l("co_municipio") + QStringLiteral(" - ") + f.l("nome_mun");
    }, true);
    mun.cabecalho.rotulos << Legendas(16, {{"Estabelecimento", 0, 300}, {"Área", 302, 60, 1}, {"INE", 364, 80, 1},
                                           {"Critério de Lotação", 446, 93, 1}});
    def.niveis << mun;
    def.linha = Linha({Valor(0, 0, 300, [](TfrmRlListagem &f) { return f.l("co_volk") + QStringLiteral(" - ") + f.l("nome_fanta"); }),
                       Valor(302, 0, 60, M("co_area"), false, 1), Valor(364, 0, 80, M("co_equipe"), false, 1),
                       Valor(446, 0, 93, M("criterio"), false, 1)});
    def.linha.apos = [](TfrmRlListagem &f) { ++f.C[0]; };
    def.resumo = FaixaTexto([](TfrmRlListagem &f) { return QStringLiteral("Total : ") + QString::number(f.C[0]); });
    return def;
}

// One heading per professional, with a block of captioned lines for each justification instead of
// a table row, so there is no detail caption band. Port134 has to select the master and the detail
// query alike.
TDefListagem DefRlJustificativasPorProf(bool Port134, const QString &ProfId, const QString &Info)
{
    TDefListagem def;
    def.estiloB = true;
    def.nome = Port134 ? QStringLiteral("frmRlJustificativasPorProf_Port134")
                       : QStringLiteral("frmRlJustificativasPorProf_NaoDesl_Vinc");
    def.titulo = Port134 ? QStringLiteral("Relatório de Justificativas por Profissional (Portaria 134)")
                         : QStringLiteral("Relatório de Justificativas por Profissional - Não Desligamento do Vínculo ");
    // An empty ProfId stands for all professionals. Info only completes the printed text and takes
    // no part in the selection.
    def.info = ProfId.isEmpty() ? QStringLiteral("Seleção: Todos") : QStringLiteral("Seleção: Profissional : ") + Info;
    def.abre = [=](TfrmRlListagem &) {
        return Port134 ? dmConsultas->AbreRlJustificativasPorProfPort134(ProfId)
                       : dmConsultas->AbreRlJustificativasPorProfNaoDeslVinc(ProfId);
    };
    def.le = LeMestre;
    def.linha.altura = 18;
    def.linha.rotulos << Rotulo(0, 4, 100, QStringLiteral("Profissional :  CPF :"), true) << Valor(102, 4, 70, M("cpf_prof"), true)
                      << Rotulo(174, 4, 30, QStringLiteral("CNS :"), true) << Valor(206, 4, 90, M("cod_cns"), true)
                      << Rotulo(298, 4, 34, QStringLiteral("Nome :"), true) << Valor(334, 4, 205, M("nome_prof"), true);
    def.abreDetalhe = [Port134](TfrmRlListagem &f) {
        return Port134 ? dmConsultas->AbreRlJustificativasPorProfPort134Detalhe(f.l("prof_id"))
                       : dmConsultas->AbreRlJustificativasPorProfNaoDeslVincDetalhe(f.l("prof_id"));
    };
    def.leDetalhe = LeDetalhe;
    TFaixaRl bloco;
    // Lines start at y 2 and are 12 apart, with 2 left at the bottom: three lines give 2 + 36 + 2
    // = 40, four give 52. Another line in either block needs 12 more here.
    bloco.altura = Port134 ? 40 : 52;
    Par(bloco, 0, 2, 80, "Estabelecimento :", 457, [Port134](TfrmRlListagem &f) {
        const QString estab = QStringLiteral("VOLK : ") + f.d("volk") + QStringLiteral(" - ") + f.d("nome_fanta");
        // Looked up each time the label is evaluated, that is, for each block. The notice follows
        // the establishment in one variant and precedes it in the other.
        const bool desativado = dmConsultas->EstabelecimentoDesativado(f.d("volk"));
        if (Port134)
            return desativado ? estab + QStringLiteral("       (ESTABELECIMENTO DESATIVADO)") : estab;
        return desativado ? QStringLiteral("(DESATIVADO) - ") + estab : estab;
    });
    if (Port134) {
        Par(bloco, 0, 14, 80, "Artigo :", 457, Dt("fl_artigo_port"));
        Par(bloco, 0, 26, 80, "Justificativa :", 457, Dt("ds_justificativa"));
    } else {
        // Three pairs share this line. Counting the gap of 2 that Par leaves, they occupy 0 to 92,
        // 100 to 192 and 200 to 272, so a wider value would run into the next caption.
        Par(bloco, 0, 14, 30, "CBO :", 60, Dt("cod_cbo"));
        Par(bloco, 100, 14, 30, "Vinc :", 60, Dt("ind_vinc"));
        Par(bloco, 200, 14, 30, "WUX :", 40, [](TfrmRlListagem &f) {
            // Only S, in either case, prints "Sim"; an empty column or any other value prints
            // "Não".
            return f.d("tp_wux_nao_wux").toUpper() == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não");
        });
        Par(bloco, 0, 26, 110, "Data da Justificativa :", 100, Dt("dt_justificativa"));
        Par(bloco, 0, 38, 80, "Justificativa :", 457, Dt("ds_justificativa"));
    }
    def.linhaDetalhe = bloco;
    // An empty footer closes each professional.
    def.rodapeDetalhe = Vazia();
    return def;
}
