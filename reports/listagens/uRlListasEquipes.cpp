// The care teams (lprax037) and their members (lprax038): the occupation
// groups a specialised service and classification allows, the teams per
// type with their members per occupation, the members of each team, the
// teams of each professional and of each establishment, the deactivated
// teams and the members who left their team. Apart from the first, master
// rows that each open their detail.
#include "uRlListagens.h"

#include "uDmConsultas.h"

namespace {

// Reads the next master row from qryConsultaRel1 into f.L and passes on the result of
// LeLinhaQuery. A definition that uses it needs an abre that leaves its result in that same query.
bool LeMestre(TfrmRlListagem &f)
{
    return LeLinhaQuery(dmConsultas->qryConsultaRel1, f.L);
}

// Works on qryConsultaRel2 and f.D, so walking the detail does not move the master query or
// overwrite the master row, which the detail bands still read through f.l.
bool LeDetalhe(TfrmRlListagem &f)
{
    return LeLinhaQuery(dmConsultas->qryConsultaRel2, f.D);
}

// Makes a text closure that looks the column up in the master row each time it is evaluated. It
// keeps the pointer and not a copy of the name, so the argument has to outlive the report
// definition, as the string literals passed here do.
TTextoRl M(const char *coluna)
{
    return [coluna](TfrmRlListagem &f) { return f.l(coluna); };
}
// The same as M for a column of the detail row. The pointer is kept here too, so pass a literal.
TTextoRl Dt(const char *coluna)
{
    return [coluna](TfrmRlListagem &f) { return f.d(coluna); };
}

// Decodes the caption as UTF-8, which keeps accented text such as "Código Inteligente :" whole.
// Read as Latin-1, each accented letter would come out as two characters.
QString Q(const char *s)
{
    return QString::fromUtf8(s);
}

// A caption in bold and its value beside it.
void Par(TFaixaRl &faixa, qreal x, qreal y, qreal wLegenda, const char *legenda, qreal w, TTextoRl valor,
         bool negrito = false)
{
    // The value starts 2 units after the caption's width. With x 0, wLegenda 80 and w 457 it runs
    // from 82 to 539, the right edge the full-width lines also end at. Widening a caption
    // therefore needs an equally smaller w. The negrito flag reaches the value alone.
    faixa.rotulos << Rotulo(x, y, wLegenda, Q(legenda), true) << Valor(x + wLegenda + 2, y, w, std::move(valor), negrito);
}

// The team's identification: its national code, its area and reference
// name.
QString IdEquipe(const TLinhaRl &r, const QString &barra = QStringLiteral("    /    "))
{
    // Holds the row by reference, which is enough because the closure is used only before this
    // function returns.
    auto v = [&r](const char *c) { return r.value(QString::fromLatin1(c)); };
    // With co_equipe 0001, cod_area 12 and nm_referencia Centro the result is "INE : 0001    /
    // 12 - Centro". DefRlEquipesDesativadas passes a shorter separator because its column is only
    // 207 wide.
    return QStringLiteral("INE : ") + v("co_equipe") + barra + v("cod_area") + QStringLiteral(" - ") + v("nm_referencia");
}

// "VOLK : " + registry number + " - " + name, marked when the
// establishment is deactivated.
QString EstabEquipe(const TLinhaRl &r)
{
    // Takes the row as a parameter so that the same text serves a master row (f.L) and a detail
    // row (f.D).
    const QString volk = r.value(QStringLiteral("volk"));
    QString texto = QStringLiteral("VOLK : ") + volk + QStringLiteral(" - ") + r.value(QStringLiteral("nome_fanta"));
    // A blank registry number skips the lookup and gets no mark. Otherwise each evaluation of this
    // text makes one call to EstabelecimentoDesativado, with the number as it came from the row,
    // untrimmed.
    if (!volk.trimmed().isEmpty() && dmConsultas->EstabelecimentoDesativado(volk))
        texto += QStringLiteral("       (ESTABELECIMENTO DESATIVADO)");
    return texto;
}

// Type code and description of a team, from whichever row is passed: DefRlProfporEquipe gives it
// f.L and DefRlEquipesPorProf gives it f.D.
QString TextoTipoEquipe(const TLinhaRl &r)
{
    return r.value(QStringLiteral("tp_equipe")) + QStringLiteral(" - ") + r.value(QStringLiteral("ds_equipe"));
}

// The municipality of the master row when it differs from the last one
// printed (K[0]); the band stores it once printed.
TTextoRl MunicipioSeMudou()
{
    // For rows of municipalities A, A, B this gives text, nothing, text. It only compares and
    // never writes K[0], so the band that shows it must also have GuardaMunicipio as its apos, or
    // the heading would repeat on every row. Rows of one municipality have to arrive together for
    // the same reason.
    return [](TfrmRlListagem &f) {
        return f.l("cod_mun") == f.K[0] ? QString()
                                        : QStringLiteral("Município : ") + f.l("cod_mun") + QStringLiteral(" - ")
                                              + f.l("nome_mun");
    };
}

// Belongs in the apos of the band that shows MunicipioSeMudou. Run before the text is evaluated,
// it would make both codes equal and blank every heading.
void GuardaMunicipio(TfrmRlListagem &f)
{
    f.K[0] = f.l("cod_mun");
}

// The types whose teams count the oral-health members that also belong to
// another team.
bool ContaOutraEquipe(const QString &tipo)
{
    // The match is on the exact text, so "2" without its zero does not count. The column caption,
    // the line value and the footer of DefRlTotEquipesporTipo all ask this function, which keeps
    // the extra column wholly shown or wholly blank for a type.
    return tipo == QLatin1String("02") || tipo == QLatin1String("03");
}

// The occupations for which DefRlTotEquipesporTipo calls ContaProfOutraEquipe. Any other code in a
// type 02 or 03 gets a dash and no lookup.
bool CboSaudeBucal(const QString &cbo)
{
    return cbo == QLatin1String("223208") || cbo == QLatin1String("322430") || cbo == QLatin1String("322425");
}

// A band with height and no content, used as the footer that sets one professional's teams apart
// from the next professional.
TFaixaRl Vazia(qreal altura = 6)
{
    TFaixaRl f;
    f.altura = altura;
    return f;
}

} // namespace

// Names the filter in force for the report's information line. The first non-empty argument wins,
// in the order municipality, segment, establishment, team type, so when both Municipio and Unidade
// are filled only the municipality is mentioned. Info is the description printed after the code.
QString InfoSelecaoEquipes(const QString &Municipio, const QString &Segmento, const QString &Unidade,
                           const QString &TipoEquipe, const QString &Info)
{
    if (!Municipio.isEmpty())
        return QStringLiteral("Seleção: Município : ") + Municipio + QStringLiteral(" - ") + Info;
    if (!Segmento.isEmpty())
        return QStringLiteral("Seleção: Segmento : ") + Segmento + QStringLiteral(" - ") + Info;
    if (!Unidade.isEmpty()) {
        // The unit's id is turned into its registry number for display. This runs while the
        // definition is being built, before any query is opened, and without a data module the
        // number just stays empty.
        QString volk;
        if (dmConsultas)
            dmConsultas->BuscaVolk(Unidade, volk);
        return QStringLiteral("Seleção: Estabelecimento : VOLK ") + volk + QStringLiteral(" - ") + Info;
    }
    if (!TipoEquipe.isEmpty())
        return QStringLiteral("Seleção: Tipo de Equipe : ") + TipoEquipe + QStringLiteral(" - ") + Info;
    // With no filter at all, Info is left out too.
    return QStringLiteral("Seleção: Todos");
}

// Builds a listing without detail: one line per occupation name, under a heading for each group.
// The description of service and classification goes only into the information line, while the
// codes select the rows.
TDefListagem DefRlEquipesSrvClass(const QString &CodServ, const QString &DsServ, const QString &CodClass,
                                  const QString &DsClass)
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlEquipesSrvClass");
    def.titulo = QStringLiteral("Relatório de Serviços/Classificação por Grupo de CBO");
    def.info = QStringLiteral("Serv/Class : ") + CodServ + QLatin1Char('-') + DsServ + QStringLiteral(" / ") + CodClass
               + QLatin1Char('-') + DsClass;
    // Captures by value, because the closure goes out inside the returned definition and is called
    // after the reference parameters may be gone. The other abre closures here copy their filters
    // for the same reason.
    def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlEquipesSrvClass(CodServ, CodClass); };
    def.le = [](TfrmRlListagem &f) {
        TInfoRl i;
        dmConsultas->LeRlEquipesSrvClass(i);
        f.L = LinhaInfo(i, {"sequencial", "nome"});
        // An empty sequencial is the end mark, so a row without a group number would end the
        // listing there.
        return !f.l("sequencial").isEmpty();
    };
    def.primeiraNaAbertura = true;
    TNivelRl grupo;
    // Rows with sequencial 1, 1, 2 print "Grupo 1" over two names and "Grupo 2" over one. Rows of
    // a group must come one after another, or its heading would appear again.
    grupo.chave = M("sequencial");
    grupo.cabecalho = FaixaTexto([](TfrmRlListagem &f) { return QStringLiteral("Grupo ") + f.l("sequencial"); });
    def.niveis << grupo;
    def.linha.altura = 12;
    def.linha.rotulos << Valor(20, 0, 519, M("nome"));
    return def;
}

// One master row per team type with its number of teams and the assisted population, then a detail
// line per occupation and a footer with the sums. TipoEquipe narrows the master alone; the detail
// and the counts take the type from the row being printed.
TDefListagem DefRlTotEquipesporTipo(const QString &Municipio, const QString &Segmento, const QString &MunSegmento,
                                    const QString &Unidade, const QString &TipoEquipe, const QString &Info)
{
    TDefListagem def;
    def.estiloB = true;
    def.nome = QStringLiteral("frmRlTotEquipesporTipo");
    def.titulo = QStringLiteral("Relatório de Totalização de Equipes por Tipo");
    def.info = InfoSelecaoEquipes(Municipio, Segmento, Unidade, TipoEquipe, Info);
    def.abre = [=](TfrmRlListagem &) {
        return dmConsultas->AbreRlTotEquipesPorTipo(Municipio, Segmento, MunSegmento, Unidade, TipoEquipe);
    };
    def.le = LeMestre;
    // A factory: each call returns a separate text closure bound to one population kind. The three
    // fields below therefore make a ContaPopAssistEquipes call each for every team type printed.
    auto populacao = [=](const char *tipo) -> TTextoRl {
        return [=](TfrmRlListagem &f) {
            QString total;
            dmConsultas->ContaPopAssistEquipes(Municipio, Segmento, MunSegmento, Unidade, QString::fromLatin1(tipo),
                                               f.l("tp_equipe"), total);
            return total;
        };
    };
    TFaixaRl &m = def.linha;
    m.altura = 54;
    Par(m, 0, 4, 70, "Tipo Equipe :", 300, [](TfrmRlListagem &f) { return TextoTipoEquipe(f.L); }, true);
    Par(m, 380, 4, 90, "Total de Equipes :", 67, M("totequipe"), true);
    m.rotulos << Rotulo(0, 17, 230, Q("População Assistida - Qtd Equipe Atuam em :"), true);
    Par(m, 232, 17, 62, "Quilombolas :", 30, populacao("quilomb"));
    Par(m, 330, 17, 58, "Assentados :", 30, populacao("assent"));
    Par(m, 424, 17, 34, "Geral :", 30, populacao("geral"));
    m.rotulos << Rotulo(0, 38, 300, Q("CBO / Especialidade"), true) << Rotulo(380, 38, 40, Q("QTD"), true, 2)
              << Valor(430, 38, 109, [](TfrmRlListagem &f) {
                     // The caption depends on the type of the current master row, so it has to be
                     // a Valor evaluated per row and not a fixed Rotulo.
                     return ContaOutraEquipe(f.l("tp_equipe")) ? Q("QTD Outra Equipe") : QString();
                 }, true, 2);
    // C[0] the members of the type, C[1] those also in another team, C[2]
    // the line's count of the latter.
    def.abreDetalhe = [=](TfrmRlListagem &f) {
        // Both sums belong to one team type, so they restart before its detail is opened. Without
        // this the second type's footer would include the members of the first.
        f.C[0] = 0;
        f.C[1] = 0;
        return dmConsultas->AbreRlTotCboEquipes(Municipio, Segmento, MunSegmento, Unidade, f.l("tp_equipe"));
    };
    def.leDetalhe = LeDetalhe;
    TFaixaRl linha;
    linha.altura = 12;
    linha.rotulos << Valor(0, 0, 370, [](TfrmRlListagem &f) { return f.d("cod_cbo") + QStringLiteral(" - ") + f.d("desc_cbo"); })
                  << Valor(380, 0, 40, Dt("tot_cbo"), false, 2)
                  << Valor(430, 0, 109, [=](TfrmRlListagem &f) {
                         // Cleared before the early returns, because apos adds C[2] whatever this
                         // closure returned. If a 223208 line counted 3 and the next line is an
                         // occupation that gets a dash, C[1] stays at 3; a leftover C[2] would
                         // make it 6.
                         f.C[2] = 0;
                         if (!ContaOutraEquipe(f.l("tp_equipe")))
                             return QString();
                         // The dash tells an occupation that is not looked up from one that was
                         // looked up and gave 0.
                         if (!CboSaudeBucal(f.d("cod_cbo")))
                             return QStringLiteral("-");
                         // The count is kept in C[2] as well as printed, so that apos can add it
                         // up without asking the database again.
                         f.C[2] = dmConsultas->ContaProfOutraEquipe(Municipio, Segmento, MunSegmento, Unidade,
                                                                    f.l("tp_equipe"), f.d("cod_cbo"));
                         return QString::number(f.C[2]);
                     }, false, 2);
    linha.apos = [](TfrmRlListagem &f) {
        // A blank or non-numeric tot_cbo converts to 0 and leaves the sum as it was. This must run
        // after the line's texts, since one of them sets C[2].
        f.C[0] += f.d("tot_cbo").trimmed().toLongLong();
        f.C[1] += f.C[2];
    };
    def.linhaDetalhe = linha;
    TFaixaRl rodape;
    rodape.altura = 18;
    // The offsets 380 and 430 repeat those of the detail line, so each sum stands under its own
    // column.
    rodape.rotulos << Rotulo(300, 2, 70, Q("Total :"), true, 2)
                   << Valor(380, 2, 40, [](TfrmRlListagem &f) { return QString::number(f.C[0]); }, true, 2)
                   << Valor(430, 2, 109, [](TfrmRlListagem &f) {
                          return ContaOutraEquipe(f.l("tp_equipe")) ? QString::number(f.C[1]) : QString();
                      }, true, 2);
    def.rodapeDetalhe = rodape;
    return def;
}

// One master block per team with its establishment, type, identification and municipality, then a
// table of the members and their number. TotEquipesporTipo takes the same filters but prints
// counts instead of people.
TDefListagem DefRlProfporEquipe(const QString &Municipio, const QString &Segmento, const QString &MunSegmento,
                                const QString &Unidade, const QString &TipoEquipe, const QString &Info)
{
    TDefListagem def;
    def.estiloB = true;
    def.nome = QStringLiteral("frmRlProfporEquipe");
    def.titulo = QStringLiteral("Relatório de Profissionais por Equipe");
    def.info = InfoSelecaoEquipes(Municipio, Segmento, Unidade, TipoEquipe, Info);
    def.abre = [=](TfrmRlListagem &) {
        return dmConsultas->AbreRlProfPorEquipe(Municipio, Segmento, MunSegmento, Unidade, TipoEquipe);
    };
    def.le = LeMestre;
    TFaixaRl &m = def.linha;
    m.altura = 56;
    Par(m, 0, 4, 80, "Estabelecimento :", 457, [](TfrmRlListagem &f) { return EstabEquipe(f.L); }, true);
    Par(m, 0, 16, 80, "Tipo Equipe :", 457, [](TfrmRlListagem &f) { return TextoTipoEquipe(f.L); });
    Par(m, 0, 28, 80, "Equipe :", 270, [](TfrmRlListagem &f) { return IdEquipe(f.L); });
    // Only the teams of type 05 have an intelligent code.
    auto tipo05 = [](TfrmRlListagem &f) { return f.l("tp_equipe") == QLatin1String("05"); };
    // The caption and the value test the type separately and with the same closure, so both vanish
    // together for other types. It is captured by copy because it is a local of this function.
    m.rotulos << Valor(355, 28, 90, [tipo05](TfrmRlListagem &f) { return tipo05(f) ? Q("Código Inteligente :") : QString(); }, true)
              << Valor(447, 28, 92, [tipo05](TfrmRlListagem &f) {
                     // The three parts are joined without separators: type 05, number 1234567 and
                     // area 0012 give 0512345670012.
                     return tipo05(f) ? f.l("tp_equipe") + f.l("volk") + f.l("cod_area") : QString();
                 });
    Par(m, 0, 40, 80, "Município :", 457, [](TfrmRlListagem &f) { return f.l("cod_mun") + QStringLiteral(" - ") + f.l("nome_mun"); });
    def.abreDetalhe = [](TfrmRlListagem &f) {
        // The number of members restarts for each team.
        f.C[0] = 0;
        // The team is found by municipality, area and sequence together, all taken from the master
        // row, so the master query has to supply these three columns.
        return dmConsultas->AbreRlProfPorEquipeMembros(f.l("cod_mun"), f.l("cod_area"), f.l("seq_equipe"));
    };
    def.leDetalhe = LeDetalhe;
    TFaixaRl cab;
    cab.altura = 38;
    // The three stacked captions at heights 0, 12 and 24 share x 314 and width 80, forming one
    // heading over the three workload columns. The remaining captions sit on the lowest line, next
    // to the data.
    cab.rotulos << Legendas(24, {{"Nome do Profissional", 0, 150}, {"CBO / Especialidade", 152, 160}, {"Microárea", 394, 42},
                                 {"Dt Entrada", 440, 50}, {"Dt Deslig", 498, 41}})
                << Legendas(0, {{"Carga Horária no", 314, 80, 1}}) << Legendas(12, {{"Estabelecimento", 314, 80, 1}})
                << Legendas(24, {{"Amb - Hosp - Out", 314, 80, 1}});
    def.cabecalhoDetalhe = cab;
    TFaixaRl linha;
    linha.altura = 12;
    // A name that goes on in further lines keeps 4 pt clear of the next
    // column.
    linha.rotulos << Valor(0, 0, 148, Dt("nome_prof"))
                  << Valor(152, 0, 160, [](TfrmRlListagem &f) { return f.d("cod_cbo") + QStringLiteral(" - ") + f.d("desc_cbo"); })
                  << Valor(314, 0, 24, Dt("cg_horaamb"), false, 2) << Valor(343, 0, 24, Dt("cghorahosp"), false, 2)
                  << Valor(372, 0, 24, Dt("cghoraoutr"), false, 2) << Valor(394, 0, 42, Dt("microarea"), false, 1)
                  << Valor(440, 0, 50, Dt("dt_entrada")) << Valor(498, 0, 41, Dt("dt_desligamento"));
    linha.apos = [](TfrmRlListagem &f) {
        // A row with a blank name still prints but does not add to the total. The count is of
        // rows, so a person listed twice in a team counts twice.
        if (!f.d("nome_prof").trimmed().isEmpty())
            ++f.C[0];
    };
    def.linhaDetalhe = linha;
    TFaixaRl rodape;
    rodape.altura = 20;
    Par(rodape, 0, 3, 110, "Total de Profissionais :", 60, [](TfrmRlListagem &f) { return QString::number(f.C[0]); }, true);
    def.rodapeDetalhe = rodape;
    return def;
}

// One master line per professional and a block for each team they belong to. An empty ProfId
// leaves the information line blank.
TDefListagem DefRlEquipesPorProf(const QString &ProfId, const QString &Info)
{
    TDefListagem def;
    def.estiloB = true;
    def.nome = QStringLiteral("frmRlEquipesPorProf");
    def.titulo = QStringLiteral("Relatório de Equipes por Profissional");
    def.info = ProfId.isEmpty() ? QString() : QStringLiteral("Profissional : ") + Info;
    def.abre = [ProfId](TfrmRlListagem &) { return dmConsultas->AbreRlEquipesPorProf(ProfId); };
    def.le = LeMestre;
    TFaixaRl &m = def.linha;
    m.altura = 18;
    // The three pairs fill the line exactly: 0 + 90 + 2 + 62 ends at 154 and the next starts at
    // 156, that one ends at 266 and the last runs from 268 to 539. Changing one width means
    // shifting the pairs after it.
    Par(m, 0, 4, 90, "Profissional :  CPF :", 62, M("cpf_prof"), true);
    Par(m, 156, 4, 28, "CNS :", 80, M("cod_cns"), true);
    Par(m, 268, 4, 32, "Nome :", 237, M("nome_prof"), true);
    def.abreDetalhe = [](TfrmRlListagem &f) { return dmConsultas->AbreRlEquipesPorProfDetalhe(f.l("prof_id")); };
    def.leDetalhe = LeDetalhe;
    TFaixaRl bloco;
    // Room for five text lines, 12 apart, from 2 to 50. The block reads f.D throughout, because
    // establishment, team, municipality and occupation vary from one team to another.
    bloco.altura = 64;
    Par(bloco, 10, 2, 80, "Estabelecimento :", 447, [](TfrmRlListagem &f) { return EstabEquipe(f.D); });
    Par(bloco, 10, 14, 80, "Tipo Equipe :", 447, [](TfrmRlListagem &f) { return TextoTipoEquipe(f.D); });
    Par(bloco, 10, 26, 80, "Equipe :", 447, [](TfrmRlListagem &f) { return IdEquipe(f.D); });
    Par(bloco, 10, 38, 80, "Município :", 447, [](TfrmRlListagem &f) { return f.d("cod_mun") + QStringLiteral(" - ") + f.d("nome_mun"); });
    Par(bloco, 10, 50, 80, "Especialidade :", 447, [](TfrmRlListagem &f) { return f.d("cod_cbo") + QStringLiteral(" - ") + f.d("desc_cbo"); });
    def.linhaDetalhe = bloco;
    def.rodapeDetalhe = Vazia();
    return def;
}

// One master row per establishment and municipality, with its teams beneath and their number after
// them. The municipality is printed only where it changes.
TDefListagem DefRlEquipesPorEstab(const QString &Unidade, const QString &Municipio, const QString &Info)
{
    TDefListagem def;
    def.estiloB = true;
    def.nome = QStringLiteral("frmRlEquipesPorEstab");
    def.titulo = QStringLiteral("Relatório de Equipes por Estabelecimento");
    def.info = Info;
    def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlEquipesPorEstab(Unidade, Municipio); };
    def.le = LeMestre;
    TFaixaRl &m = def.linha;
    m.altura = 30;
    m.rotulos << Valor(0, 4, 539, MunicipioSeMudou(), true);
    // Written out here instead of through EstabEquipe, so neither the "VOLK : " prefix nor the
    // deactivated mark appears in this listing.
    Par(m, 0, 16, 80, "Estabelecimento :", 457, [](TfrmRlListagem &f) { return f.l("volk") + QStringLiteral(" - ") + f.l("nome_fanta"); }, true);
    m.apos = GuardaMunicipio;
    def.abreDetalhe = [](TfrmRlListagem &f) {
        // Passes the row's municipality along with the unit, so the detail is narrowed to the pair
        // shown in the master row.
        return dmConsultas->AbreRlEquipesPorEstabDetalhe(f.l("unidade_id"), f.l("cod_mun"));
    };
    def.leDetalhe = LeDetalhe;
    TFaixaRl linha;
    linha.altura = 26;
    Par(linha, 10, 0, 60, "Tipo Equipe :", 467, [](TfrmRlListagem &f) { return TextoTipoEquipe(f.D); });
    Par(linha, 10, 12, 60, "Equipe :", 467, [](TfrmRlListagem &f) {
        return IdEquipe(f.D) + QStringLiteral("      Data de Ativação : ") + f.d("dt_ativacao");
    });
    linha.apos = [](TfrmRlListagem &f) { ++f.C[0]; };
    def.linhaDetalhe = linha;
    def.rodapeDetalhe = FaixaTexto([](TfrmRlListagem &f) { return QStringLiteral("Total de equipes :  ") + QString::number(f.C[0]); }, 20);
    // The count restarts after the footer has printed it, giving each establishment its own total.
    // Clearing it any earlier would print 0.
    def.rodapeDetalhe->apos = [](TfrmRlListagem &f) { f.C[0] = 0; };
    return def;
}

// The master row stands for a municipality and carries the column captions; the detail lists the
// deactivated teams in it, two text lines to a team.
TDefListagem DefRlEquipesDesativadas(const QString &Unidade, const QString &Municipio, const QString &Info)
{
    TDefListagem def;
    def.estiloB = true;
    def.nome = QStringLiteral("frmRlEquipesDesativadas");
    def.titulo = QStringLiteral("Relatório de Equipes Desativadas");
    def.info = InfoPorFiltro(Unidade, Municipio, QString(), QString(), Info);
    def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlEquipesDesativadas(Unidade, Municipio); };
    def.le = LeMestre;
    TFaixaRl &m = def.linha;
    m.altura = 42;
    // The two rows of captions mirror the two text lines of the detail band: establishment, team
    // and dates above, type and reason below. Their offsets and widths must stay equal to those of
    // the values.
    m.rotulos << Valor(0, 4, 539, MunicipioSeMudou(), true)
              << Legendas(18, {{"Estabelecimento", 0, 190}, {"Equipe", 192, 207}, {"Ativação", 401, 68}, {"Desativação", 471, 68}})
              << Legendas(29, {{"Tipo", 0, 190}, {"Motivo", 192, 347}});
    m.apos = GuardaMunicipio;
    def.abreDetalhe = [Unidade](TfrmRlListagem &f) {
        // Unidade is the filter chosen for the report, not a column of the row; only the
        // municipality comes from the master.
        return dmConsultas->AbreRlEquipesDesativadasDetalhe(Unidade, f.l("cod_mun"));
    };
    def.leDetalhe = LeDetalhe;
    TFaixaRl linha;
    linha.altura = 26;
    linha.rotulos << Valor(0, 0, 190, [](TfrmRlListagem &f) { return f.d("volk") + QStringLiteral(" - ") + f.d("nome_fanta"); })
                  << Valor(192, 0, 207, [](TfrmRlListagem &f) { return IdEquipe(f.D, QStringLiteral(" / ")); })
                  << Valor(401, 0, 68, Dt("dt_ativacao")) << Valor(471, 0, 68, Dt("dt_desativacao"))
                  << Valor(0, 12, 190, [](TfrmRlListagem &f) {
                         // Exactly "01" prints TEMPORÁRIO; every other code prints DEFINITIVO.
                         return f.d("cd_tp_desativ") == QLatin1String("01") ? Q("TEMPORÁRIO") : Q("DEFINITIVO");
                     })
                  << Valor(192, 12, 347, [](TfrmRlListagem &f) {
                         return f.d("cd_motivo_desativ") + QStringLiteral(" - ") + f.d("ds_motivo_desativ");
                     });
    // With 3 teams in the first municipality and 2 in the second, the footers read 3 and then 5,
    // since no step here sets C[0] back to 0.
    linha.apos = [](TfrmRlListagem &f) { ++f.C[0]; };
    def.linhaDetalhe = linha;
    // The count runs on from the start of the report, through every
    // municipality.
    def.rodapeDetalhe = FaixaTexto([](TfrmRlListagem &f) { return QStringLiteral("Total de equipes :  ") + QString::number(f.C[0]); }, 20);
    return def;
}

// Lists members who left, grouped under their establishment. The heading is a level of its own
// here, unlike in DefRlEquipesPorEstab, where the master line prints it.
TDefListagem DefRlProfDesligadosEquipe(const QString &Unidade, const QString &Municipio, const QString &Info)
{
    TDefListagem def;
    def.estiloB = true;
    def.nome = QStringLiteral("frmRlProfDesligadosEquipe");
    def.titulo = QStringLiteral("Relatório de Profissionais Desligados nas Equipes");
    def.info = InfoPorFiltro(Unidade, Municipio, QString(), QString(), Info);
    def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlProfDesligadosEquipe(Unidade, Municipio); };
    def.le = LeMestre;
    // The establishment's heading prints when its text changes; the
    // master line itself prints nothing and carries the detail.
    TNivelRl estab;
    // The key joins number and name, so a change in either starts a new heading.
    estab.chave = [](TfrmRlListagem &f) { return f.l("volk") + QStringLiteral(" - ") + f.l("nome_fanta"); };
    estab.cabecalho.altura = 30;
    estab.cabecalho.rotulos << Valor(0, 4, 539, MunicipioSeMudou(), true);
    // Par receives a copy of estab.chave, so the heading shows the very text that is compared. The
    // key must already be assigned at this point, or the copy would be an empty function.
    Par(estab.cabecalho, 0, 16, 80, "Estabelecimento :", 457, estab.chave, true);
    estab.cabecalho.apos = GuardaMunicipio;
    def.niveis << estab;
    def.linha.altura = 0;
    def.abreDetalhe = [](TfrmRlListagem &f) {
        return dmConsultas->AbreRlProfDesligadosEquipeDetalhe(f.l("unidade_id"), f.l("cod_mun"));
    };
    def.leDetalhe = LeDetalhe;
    TFaixaRl linha;
    linha.altura = 52;
    Par(linha, 10, 2, 60, "Tipo Equipe :", 467, [](TfrmRlListagem &f) { return TextoTipoEquipe(f.D); });
    Par(linha, 10, 14, 60, "Equipe :", 467, [](TfrmRlListagem &f) { return IdEquipe(f.D); });
    // The personal data and the dates are single strings across the width instead of columns, so a
    // long name pushes the CBO to the right and does not run into a neighbouring field.
    linha.rotulos << Valor(10, 26, 529, [](TfrmRlListagem &f) {
        return QStringLiteral("CPF : ") + f.d("cpf_profissional") + QStringLiteral("    CNS : ") + f.d("cns_prof")
               + QStringLiteral("    Nome: ") + f.d("nome_profissional") + QStringLiteral("    CBO : ") + f.d("cod_cbo");
    }) << Valor(10, 38, 529, [](TfrmRlListagem &f) {
        return QStringLiteral("Dt Entrada : ") + f.d("dt_entrada") + QStringLiteral("   Dt Desligamento : ")
               + f.d("data_desligamento");
    });
    linha.apos = [](TfrmRlListagem &f) { ++f.C[0]; };
    def.linhaDetalhe = linha;
    def.rodapeDetalhe = FaixaTexto(
        [](TfrmRlListagem &f) { return QStringLiteral("Total de Profissionais :  ") + QString::number(f.C[0]); }, 20);
    // Restarts the count once printed, so each total covers the people of one detail and not the
    // whole report.
    def.rodapeDetalhe->apos = [](TfrmRlListagem &f) { f.C[0] = 0; };
    return def;
}
