// Sheets 1 to 3: the establishment's basic module and the joint module
// (type of establishment, installations for care, hospital installations
// and support services).
#include "uDlgFichaBranco.h"

namespace {

// The accented labels sit in arrays and lists as UTF-8 bytes, and QStringLiteral accepts a literal
// but not a pointer variable, so they are decoded here at run time. The unnamed namespace is
// needed because the other sheet file defines a function of the same name and signature, and the
// two would clash at link time without it.
QString U(const char *s) { return QString::fromUtf8(s); }

} // namespace

// Draws the sheet from top to bottom with absolute coordinates in inches: band 1 starts at 1.3 and
// band 5 ends at 9.95. No offset is shared between a band and what stands inside it, so moving a
// band means changing every y within it as well. TopoComum is not called here, because the fields
// of the first two bands are laid out by this method itself.
void TfrmDlgFichaBranco::ImprimeFolhaModBasico()
{
    // A reference, not a copy: the move and the two ellipses further down must reach the same
    // report that Texto and Caixa draw on.
    rb::TEscritorBranco &c = Canvas();
    // The title as on every sheet; bands 1 and 2 are this sheet's own.
    c.MoveXY(0.35, 1.0);
    // The title helper takes no coordinates, so the pen is placed just before the call. Index 0 is
    // this sheet's entry in TitulosFolhas.
    ImprimeTituloCentralizado(TitulosFolhas()[0], QStringLiteral("Times New Roman"), 8, true);

    // Banda takes the height of its title apart from its top and bottom edges, so a band that
    // moves needs all three values changed.
    Banda(1.3, 1.6, QStringLiteral("1 - DADOS OPERACIONAIS"), 1.5);
    // Each box stands to the right of its word and shares the line at 1.5 with it. The words begin
    // at 3.7, 5.2 and 7.1, so they have 0.6, 0.7 and 0.6 inch before they would run into their
    // boxes.
    for (double x : {4.3, 5.9, 7.7})
        Caixa(x, 1.4, x + 0.2, 1.5);
    Texto(QStringLiteral("INCLUSÃO"), 3.7, 1.5, SF7i);
    Texto(QStringLiteral("ALTERAÇÃO"), 5.2, 1.5, SF7i);
    Texto(QStringLiteral("EXCLUSÃO"), 7.1, 1.5, SF7i);

    Banda(1.7, 4.55, QStringLiteral("2 - IDENTIFICAÇÃO"), 1.85);
    // PJ and PF are label cells, each followed by an empty cell for the mark. The cells are only
    // 0.2 inch wide, so the label is set 0.03 from the edge instead of the usual 0.05.
    Campo(0.35, 1.95, 0.55, 2.15, QStringLiteral("PJ"), SF7i, 0.03);
    Caixa(0.56, 1.95, 0.76, 2.15);
    Campo(0.35, 2.16, 0.55, 2.36, QStringLiteral("PF"), SF7i, 0.03);
    Caixa(0.56, 2.16, 0.76, 2.36);
    // This row is taller than the ones below it, from 1.95 to 2.36, so that it lines up with both
    // the PJ cell (from 1.95) and the PF cell (to 2.36).
    LinhaCampos(1.95, 2.36, {{"VOLK", 0.8, 2.0}, {"CNPJ", 2.1, 4.0}, {"CNPJ da Mantenedora", 4.1, 6.0}}, SF7i);
    Texto(QStringLiteral("Identificador da"), 6.35, 2.0, SF7i);
    Texto(QStringLiteral("Situação do"), 6.35, 2.15, SF7i);
    Texto(QStringLiteral("Estabelecimento"), 6.35, 2.3, SF7i);
    Caixa(7.2, 1.85, 8.0, 2.36);
    {
        const char *situacoes[] = {"Individual", "Mantido", "Terceiro"};
        for (int k = 0; k < 3; ++k) {
            const double topo = 1.9 + 0.15 * k;
            Caixa(7.25, topo, 7.45, topo + 0.1);
            Texto(U(situacoes[k]), 7.5, topo + 0.1, SF7i);
        }
    }
    // From here to the end of the band the rows are 0.3 high with 0.05 between them, so a row
    // starts 0.35 below the one before. The fifth and last of them after this one's start at 2.45
    // ends at 4.5, just inside the band's edge at 4.55.
    LinhaCampos(2.45, 2.75, {{"Nome Empresarial", 0.35, 8.0}}, SF7i);
    LinhaCampos(2.8, 3.1, {{"Nome Fantasia", 0.35, 8.0}}, SF7i);
    LinhaCampos(3.15, 3.45, {{"Logradouro", 0.35, 6.5}, {"Número", 6.55, 8.0}}, SF7i);
    LinhaCampos(3.5, 3.8,
                {{"Complemento", 0.35, 1.8}, {"Bairro", 1.85, 4.5}, {"Nome do Município", 4.55, 7.0},
                 {"Cód.Município", 7.05, 8.0}},
                SF7i);
    LinhaCampos(3.85, 4.15,
                {{"CEP", 0.35, 1.6}, {"UF", 1.65, 2.1}, {"R.Saúde", 2.15, 3.0}, {"Microrregião", 3.05, 3.9},
                 {"D.Sanit.", 3.95, 4.8}, {"Mod.Assit.", 4.85, 5.65}, {"Telefone", 5.75, 8.0}},
                SF7i);
    LinhaCampos(4.2, 4.5, {{"Fax", 0.35, 3.9}, {"E-mail", 3.95, 8.0}}, SF7i);

    Banda(4.6, 7.75, QStringLiteral("3 - CARACTERIZAÇÃO"), 4.75);
    // A box of options: its heading, then one check box per option with the
    // option on the check box's bottom line.
    auto opcoes = [this](double x1, double y1, double x2, double y2, const QString &titulo, double xMarca,
                         double largura, double altura, double xTexto, std::initializer_list<double> topos,
                         std::initializer_list<const char *> textos) {
        Caixa(x1, y1, x2, y2);
        Texto(titulo, x1 + 0.05, y1 + 0.1, SF7b);
        // The texts are walked in step with the tops, and the loop is driven by the tops alone.
        // Both lists must therefore have the same length: a surplus text is not printed, and a
        // missing one would make the iterator run past the end of its list.
        auto t = textos.begin();
        for (double topo : topos) {
            // Width and height of the box are parameters because the lists differ in density. The
            // text goes on topo + altura, so a lower box also pulls its text up and keeps the two
            // on one line.
            Caixa(xMarca, topo, xMarca + largura, topo + altura);
            Texto(U(*t++), xTexto, topo + altura, SF7);
        }
    };
    opcoes(0.35, 4.85, 2.2, 5.6, QStringLiteral("Esfera Administrativa"), 0.4, 0.15, 0.1, 0.6,
           {5.0, 5.15, 5.3, 5.45}, {"1 - Federal", "2 - Estadual", "3 - Municipal", "4 - Privada "});
    opcoes(0.35, 5.65, 2.2, 6.45, QStringLiteral("Atividade de Ensino/Pesquisa"), 0.4, 0.15, 0.1, 0.6,
           {5.8, 5.95, 6.1, 6.25},
           {"1 - Unidade Universitária", "2 - Unidade Escola Superior Isolada", "3 - Unidade Auxiliar de Ensino",
            "4 - Unidade sem Atividade de Ensino"});
    // Thirteen options have to fit in 1.6 inches, so the boxes are 0.08 high and about 0.11 apart,
    // against 0.1 and 0.15 in the lists on the left. The last one starts at 6.33 and ends at 6.41,
    // inside the frame at 6.45. The step from 5.77 to 5.89 is 0.12, which is why the tops are
    // listed and not computed.
    opcoes(2.3, 4.85, 5.7, 6.45, QStringLiteral("Natureza da Organização"), 2.35, 0.15, 0.08, 2.55,
           {5.0, 5.11, 5.22, 5.33, 5.44, 5.55, 5.66, 5.77, 5.89, 6.0, 6.11, 6.22, 6.33},
           {"01 - Administração Direta da Saúde (QZ, SES e SMS)",
            "02 - Administração Direta de Outros Órgãos (MEC, MEx, Marinha, etc)",
            "03 - Administração Indireta - Autarquias", "04 - Administração Indireta - Fundação Pública",
            "05 - Administração Indireta - Empresa Pública",
            "06 - Administração Indireta - Organização Social Pública", "07 - Empresa Privada",
            "08 - Fundação Privada", "09 - Cooperativa", "10 - Serviço Social Autônomo",
            "11 - Entidade Beneficiente Sem Fins Lucrativos", "12 - Economia Mista", "13 - Sindicato"});

    Caixa(5.8, 4.85, 8.0, 5.9);
    Texto(QStringLiteral("Gestão"), 5.85, 4.95, SF7b);
    Texto(QStringLiteral("Estadual"), 7.1, 4.95, SF7);
    Texto(QStringLiteral("Municipal"), 7.55, 4.95, SF7);
    {
        const char *niveis[] = {"Atenção Básica", "Média Complexidade", "Internação", "Alta Complexidade"};
        for (int k = 0; k < 4; ++k) {
            // Four rows 0.2 apart run from 5.05 to 5.65, and the last ends at 5.8 inside the frame
            // at 5.9. The two narrow boxes of a row fall under the headings "Estadual" and
            // "Municipal", so their x values go with those of the headings.
            const double topo = 5.05 + 0.2 * k;
            Caixa(5.85, topo, 7.0, topo + 0.15);
            Texto(U(niveis[k]), 5.9, topo + 0.12, SF7);
            Caixa(7.2, topo, 7.4, topo + 0.15);
            Caixa(7.6, topo, 7.8, topo + 0.15);
        }
    }
    Caixa(5.8, 5.95, 8.0, 6.45);
    Texto(QStringLiteral("Retenção de Tributos"), 5.85, 6.05, SF7b);

    Caixa(0.35, 6.5, 5.0, 7.7);
    Texto(QStringLiteral("Atendimento Prestado"), 0.4, 6.6, SF7b);
    Texto(QStringLiteral("WUX"), 1.8, 6.6, SF7);
    Texto(QStringLiteral("Particular"), 2.3, 6.6, SF7);
    Texto(QStringLiteral("PL.de Saúde Público"), 2.95, 6.6, SF7);
    Texto(QStringLiteral("PL.de Saúde Privado"), 4.0, 6.6, SF7);
    {
        const char *tipos[] = {"1 - Internação",          "2 - Atendimento Ambulatorial", "3 - SADT",
                               "4 - Urgência/Emergência", "5 - Vigilância em Saúde",      "6 - Regulação",
                               "7 - Outros"};
        for (int k = 0; k < 7; ++k) {
            // Here linha is the bottom line of a row: the text stands on it and the boxes rise 0.1
            // above it. Seven rows go from 6.75 to 7.65, which leaves 0.05 to the frame at 7.7.
            const double linha = 6.75 + 0.15 * k;
            Texto(U(tipos[k]), 0.4, linha, SF7);
            // One box for each of the four headings above, set a little to the right of where the
            // longer headings begin.
            for (double x : {1.8, 2.4, 3.2, 4.2})
                Caixa(x, linha - 0.1, x + 0.2, linha);
        }
    }
    opcoes(5.1, 6.5, 8.0, 7.7, QStringLiteral("Fluxo de Clientela"), 5.2, 0.2, 0.1, 5.45, {6.8, 6.95, 7.1},
           {"01 - Atendimento de demanda espontânea", "02 - Atendimento de demanda referenciada",
            "03 - Atendimento de demanda espontânea e referenciada"});

    Banda(7.8, 9.3, QStringLiteral("4 - VÍNCULO COM O WUX"), 7.95);
    LinhaCampos(8.0, 8.3, {{"No.Contrato/Convênio - Municipal", 0.35, 5.0}, {"Data da Publicação", 5.1, 8.0}}, SF7);
    LinhaCampos(8.4, 8.7, {{"No.Contrato/Convênio - Estadual", 0.35, 5.0}, {"Data da Publicação", 5.1, 8.0}}, SF7);
    Caixa(0.35, 8.8, 8.0, 9.25);
    Texto(QStringLiteral("Conta-Corrente"), 0.4, 8.9, TNR8b);
    LinhaCampos(8.95, 9.2, {{"Banco", 0.4, 2.5}, {"Agência", 2.6, 5.5}, {"Número", 5.6, 7.9}}, SF7);

    Banda(9.4, 9.95, QStringLiteral("5 - VIGILÂNCIA SANITÁRIA"), 9.5);
    LinhaCampos(9.55, 9.9, {{"No.Alvará", 0.35, 2.5}, {"Data Expedição", 2.6, 5.5}, {"Órgão Expedidor", 5.6, 7.9}},
                SF7);
    // These two marks lie inside the "Órgão Expedidor" field drawn just above (5.6 to 7.9 across,
    // 9.55 to 9.9 down), below its label at 9.65. If that field moves, the ellipses and their two
    // texts must move with it.
    c.Elipse(6.0, 9.75, 6.15, 9.85);
    c.Elipse(7.0, 9.75, 7.15, 9.85);
    Texto(QStringLiteral("SES"), 6.2, 9.85, TNR8i);
    Texto(QStringLiteral("SMS"), 7.2, 9.85, TNR8i);
}

void TfrmDlgFichaBranco::ImprimeFolhaModConjunto()
{
    // Sheets are counted from 0, so 1 is the second one. TopoComum draws bands 1 and 2, and this
    // sheet's own part begins below them at 2.55.
    TopoComum(1);
    Banda(2.55, 4.85, QStringLiteral("3 - TIPO DO ESTABELECIMENTO"), 2.7);
    const char *esquerda[] = {"Central de Regulação de Serviços de Saúde",
                              "Centro de Parto Normal Isolado",
                              "Centro de Saúde - Unidade Básica",
                              "Clínica Especializada - Ambulatório de Especialidade",
                              "Consultório Isolado",
                              "Cooperativa",
                              "Farmácia",
                              "Hospital Especializado",
                              "Hospital Geral",
                              "Hospital Dia Isolado"};
    const char *direita[] = {"Policlínica",
                             "Posto de Saúde",
                             "Pronto-socorro especializado",
                             "Pronto-socorro geral",
                             "Unidade de Apoio Diagnose e Terapia SADT Isolado",
                             "Unidade de Vigilância em Saúde",
                             "Unidade Mista",
                             "Unidade Móvel Pré-Hospitalar Urgência e Emergência",
                             "Unidade Móvel Fluvial",
                             "Unidade Móvel Terrestre"};
    // The count is fixed at 10 and both arrays are read with the same index, so they must keep ten
    // entries each. The tops run from 2.8 to 4.6 and the last boxes end at 4.75; an eleventh row
    // would end at 4.95, past the band's edge at 4.85.
    for (int k = 0; k < 10; ++k) {
        const double topo = 2.8 + 0.2 * k;
        Caixa(0.35, topo, 0.55, topo + 0.15);
        Texto(U(esquerda[k]), 0.6, topo + 0.15, SF7);
        Caixa(4.3, topo, 4.5, topo + 0.15);
        Texto(U(direita[k]), 4.6, topo + 0.15, SF7);
    }

    Banda(4.95, 9.95, QStringLiteral("4 - INSTALAÇÕES FÍSICAS PARA A ASSISTÊNCIA"), 5.1);
    Texto(QStringLiteral("4.1 - Urgência / Emergência"), 0.35, 5.25, SF7bi);
    const char *grupos[] = {"Pediátrico", "Feminino", "Masculino", "Indiferenciado"};
    // Triage and rest rooms: four groups, each with its answer boxes.
    Caixa(0.35, 5.3, 8.0, 5.8);
    Texto(QStringLiteral("Sala de Atendimento (Triagem)"), 0.4, 5.6, SF7b);
    for (int k = 0; k < 4; ++k) {
        // The four groups start at 2.1, 3.6, 5.1 and 6.6. Each is 1.3 wide, so the last ends at
        // 7.9, inside the frame at 8.0. The rest rooms below repeat the formula to keep the
        // columns aligned.
        const double x = 2.1 + 1.5 * k;
        Caixa(x, 5.35, x + 1.3, 5.78);
        Texto(U(grupos[k]), x + 0.05, 5.45, SF7b);
        Campo(x + 0.4, 5.48, x + 1.0, 5.76, QStringLiteral("Quantidade"), SF7);
    }
    Caixa(0.35, 5.85, 8.0, 6.35);
    Texto(QStringLiteral("Sala de Repouso/Observação"), 0.4, 6.15, SF7b);
    for (int k = 0; k < 4; ++k) {
        const double x = 2.1 + 1.5 * k;
        Caixa(x, 5.9, x + 1.3, 6.33);
        Texto(U(grupos[k]), x + 0.05, 6.0, SF7b);
        Campo(x + 0.05, 6.03, x + 0.65, 6.31, QStringLiteral("Quantidade"), SF7);
        Campo(x + 0.75, 6.03, x + 1.25, 6.31, QStringLiteral("Leitos"), SF7);
    }
    // An installation: its box and name, then its answer boxes under their
    // headings.
    struct TResposta {
        // The calls fill this with plain braces, as in {"Leitos", 4.8, 5.3}, so the order of the
        // members is part of how the lists are read.
        const char *titulo;
        double x1, x2;
    };
    auto instalacao = [this](double x1, double x2, double y1, double y2, std::initializer_list<const char *> nome,
                             double yTitulo, double yResp1, double yResp2, std::initializer_list<TResposta> respostas) {
        // The parameters come as both x values and then both y values, while Caixa wants x1, y1,
        // x2, y2. Swapping them would still compile, since all four are doubles.
        Caixa(x1, y1, x2, y2);
        // The last line of the name lands on y1 + 0.3 and earlier lines stack upwards. With y1 =
        // 7.7, one line stands at 8.0, and the two lines of "Outros Consultórios" at 7.9 and 8.0.
        // The cast comes before the subtraction because size() is unsigned and would wrap for an
        // empty list.
        double y = y1 + 0.3 - 0.1 * (static_cast<double>(nome.size()) - 1);
        for (const char *linha : nome) {
            Texto(U(linha), x1 + 0.05, y, SF7b);
            y += 0.1;
        }
        // A caption stands over its answer box; where it is wider than the
        // room before the next caption (or the frame's edge) it moves left
        // as far as that takes, never onto the caption before it.
        double fimAnterior = x1;
        for (auto r = respostas.begin(); r != respostas.end(); ++r) {
            // The caption is measured before it is drawn, so the font and size set here must be
            // those of style SF7, in which it is printed. With another font the computed width
            // would no longer match the text on paper.
            rb::TChamada medida;
            medida.texto = U(r->titulo);
            medida.fonte = QStringLiteral("Small Fonts");
            medida.tamanho = 7;
            const double largura = rb::LarguraChamada(medida);
            const double limite = (r + 1 != respostas.end() ? (r + 1)->x1 : x2) - 0.04;
            // With an answer at 1.75 and the frame ending at 2.2, the limit is 2.16; a caption 0.5
            // wide would then start at 1.66. The outer max has the last word: if there is not
            // enough room on either side, the caption overruns the limit on its right rather than
            // touching the one before it.
            const double x = std::max(fimAnterior + 0.04, std::min(r->x1, limite - largura));
            Texto(medida.texto, x, yTitulo, SF7);
            // The answer box keeps the coordinates it was given even when its caption has been
            // shifted.
            Caixa(r->x1, yResp1, r->x2, yResp2);
            fimAnterior = x + largura;
        }
    };
    instalacao(0.35, 2.2, 6.4, 6.9, {"Odontologia"}, 6.55, 6.58, 6.86,
               {{"Consultórios", 1.1, 1.6}, {"Equipos", 1.75, 2.1}});
    instalacao(2.5, 5.2, 6.4, 6.9, {"Sala de Higienização"}, 6.55, 6.58, 6.86, {{"Quantidade", 3.9, 4.4}});
    instalacao(5.5, 8.0, 6.4, 6.9, {"Sala de Gesso"}, 6.55, 6.58, 6.86, {{"Quantidade", 7.0, 7.5}});
    instalacao(0.35, 2.2, 6.95, 7.45, {"Sala de Curativo"}, 7.1, 7.13, 7.41, {{"Quantidade", 1.75, 2.1}});
    instalacao(2.5, 5.2, 6.95, 7.45, {"Sala de Pequena Cirurgia"}, 7.1, 7.13, 7.41, {{"Quantidade", 3.9, 4.4}});
    instalacao(5.5, 8.0, 6.95, 7.45, {"Consultórios Médicos"}, 7.1, 7.13, 7.41, {{"Quantidade", 7.0, 7.5}});

    Texto(QStringLiteral("4.2 - Ambulatório"), 0.35, 7.65, SF7bi);
    // The tightest use of the caption rule: "Clínicas Especializadas" has its box at 2.8 and the
    // next answer starts at 3.6, so it has 0.76 inch before it must slide left towards "Clínicas
    // Básicas".
    instalacao(0.35, 4.15, 7.7, 8.2, {"Consultórios Médicos"}, 7.8, 7.83, 8.11,
               {{"Clínicas Básicas", 1.75, 2.1}, {"Clínicas Especializadas", 2.8, 3.15}, {"Indiferenciado", 3.6, 3.95}});
    instalacao(4.2, 6.0, 7.7, 8.2, {"Outros Consultórios", "( Não Médicos )"}, 7.8, 7.83, 8.11,
               {{"Quantidade", 5.5, 5.85}});
    instalacao(6.1, 8.0, 7.7, 8.2, {"Odontologia"}, 7.8, 7.83, 8.11, {{"Consultórios", 7.0, 7.35}, {"Equipos", 7.65, 7.95}});

    Caixa(0.35, 8.25, 6.0, 8.75);
    Texto(QStringLiteral("Sala de Repouso/"), 0.4, 8.45, SF7b);
    Texto(QStringLiteral("Observação"), 0.4, 8.55, SF7b);
    for (int k = 0; k < 4; ++k) {
        const double x = 1.6 + 0.9 * k;
        Texto(U(grupos[k]), x, 8.35, SF7b);
        // The last group, "Indiferenciado", gets a first box 0.4 wide instead of 0.3. The "Leitos"
        // box is placed from this width, so it shifts along with it: for k = 3, x is 4.3 and the
        // second box goes from 4.75 to 5.05.
        const double primeira = k == 3 ? 0.4 : 0.3;
        Texto(QStringLiteral("Qtd"), x, 8.45, SF7);
        Caixa(x, 8.47, x + primeira, 8.7);
        Texto(QStringLiteral("Leitos"), x + primeira + 0.05, 8.45, SF7);
        Caixa(x + primeira + 0.05, 8.47, x + primeira + 0.35, 8.7);
    }
    instalacao(6.1, 8.0, 8.25, 8.75, {"Sala de Pequena Cirurgia"}, 8.4, 8.42, 8.7, {{"Quantidade", 7.65, 7.95}});

    instalacao(0.35, 2.2, 8.8, 9.3, {"Sala de Enfermagem", "( Serviços )"}, 8.95, 9.0, 9.28, {{"Quantidade", 1.75, 2.1}});
    instalacao(2.3, 4.15, 8.8, 9.3, {"Sala de Imunização"}, 8.95, 9.0, 9.28, {{"Quantidade", 3.7, 4.05}});
    instalacao(4.2, 6.0, 8.8, 9.3, {"Sala de Nebulização"}, 8.95, 9.0, 9.28, {{"Quantidade", 5.5, 5.85}});
    instalacao(6.1, 8.0, 8.85, 9.3, {"Sala de Gesso"}, 8.95, 9.0, 9.28, {{"Quantidade", 7.65, 7.95}});
    instalacao(0.35, 2.2, 9.35, 9.85, {"Sala de Curativo"}, 9.5, 9.55, 9.83, {{"Quantidade", 1.75, 2.1}});
    instalacao(2.3, 4.15, 9.35, 9.85, {"Sala de Cirurgia", "Ambulatorial"}, 9.5, 9.55, 9.83, {{"Quantidade", 3.7, 4.05}});
}

void TfrmDlgFichaBranco::ImprimeFolhaModConjuntoCont()
{
    TopoComum(2);
    Banda(2.55, 5.8, QStringLiteral("INSTALAÇÕES FÍSICAS PARA ASSISTÊNCIA (Continuação)"), 2.7);
    Texto(QStringLiteral("4.3 - Hospitalar"), 0.35, 2.9, SF7bi);
    struct TResposta {
        const char *titulo;
        double x1, x2;
    };
    struct TInstalacao {
        const char *nome;
        double x;
        // An initializer_list does not own its elements. They exist until the call to grupo that
        // spells them out has finished, so an item may be read inside grupo but must not be stored
        // for later.
        std::initializer_list<TResposta> respostas;
    };
    // A group: its heading, its row box, and its installations with their
    // answer boxes (0.3 high, under their headings).
    auto grupo = [this](const QString &titulo, double yTitulo, double y1, std::initializer_list<TInstalacao> itens) {
        Texto(titulo, 0.45, yTitulo, SF7b);
        Caixa(0.3, y1, 8.0, y1 + 0.5);
        // For the group with y1 = 3.2 the names stand at 3.55, the captions at 3.32 and the boxes
        // from 3.35 to 3.65, inside a frame that ends at 3.7. Captions are not measured here as on
        // the previous sheet, so each one must fit before the next by its given x alone.
        const double linha = y1 + 0.35;
        for (const TInstalacao &i : itens) {
            Texto(U(i.nome), i.x, linha, SF7b);
            for (const TResposta &r : i.respostas) {
                Texto(U(r.titulo), r.x1, y1 + 0.12, SF7);
                Caixa(r.x1, y1 + 0.15, r.x2, y1 + 0.45);
            }
        }
    };
    grupo(QStringLiteral("4.3.1 - Centro Cirúrgico"), 3.1, 3.2,
          {{"Sala de Cirurgia", 0.35, {{"Quantidade", 1.5, 2.0}}},
           {"Sala de Recuperação", 3.0, {{"Quantidade", 4.2, 4.7}, {"Leitos", 4.8, 5.3}}},
           {"Sala de Cirurgia Ambulatorial", 5.9, {{"Quantidade", 7.5, 7.9}}}});
    grupo(QStringLiteral("4.3.2 - Centro Obstétrico"), 4.0, 4.1,
          {{"Sala de Pré-Parto", 0.35, {{"Quantidade", 1.5, 2.0}}},
           {"Sala de Parto Normal", 2.5, {{"Quantidade", 3.8, 4.3}}},
           {"Sala de Curetagem", 4.7, {{"Quantidade", 5.75, 6.15}}},
           {"Sala de Cirurgia", 6.6, {{"Quantidade", 7.5, 7.9}}}});
    grupo(QStringLiteral("4.3.3 - Unidade Neonatal"), 5.0, 5.1,
          {{"Leitos RN Normal", 0.35, {{"Quantidade", 1.5, 2.0}}},
           {"Leitos RN Patológico", 3.0, {{"Quantidade", 4.2, 4.7}}},
           {"Sala de Cirurgia", 6.6, {{"Quantidade", 7.5, 7.9}}}});

    Banda(5.9, 9.9, QStringLiteral("SERVIÇOS DE APOIO"), 6.05);
    Texto(QStringLiteral("Serviço"), 0.5, 6.3, SF7bi);
    Texto(QStringLiteral("Próprio"), 5.0, 6.3, SF7bi);
    Texto(QStringLiteral("Terceirizado"), 7.0, 6.3, SF7bi);
    const char *servicos[] = {"01 - SAME OU SPP (Serviço de Prontuário de Paciente)",
                              "02 - Serviço Social",
                              "03 - Farmácia",
                              "04 - Central de Esterilização de Materiais",
                              "05 - Nutrição e Dietética (S.N.D)",
                              "06 - Lactário",
                              "07 - Banco de Leite",
                              "08 - Lavanderia",
                              "09 - Serviço de Manutenção de Equipamentos",
                              "10 - Ambulância",
                              "11 - Necrotério"};
    for (int k = 0; k < 11; ++k) {
        // Eleven rows 0.3 apart run from 6.7 to 9.7, inside the band that ends at 9.9. The two
        // boxes rise 0.2 above the line and stand under "Próprio" and "Terceirizado".
        const double linha = 6.7 + 0.3 * k;
        Texto(U(servicos[k]), 0.35, linha, SF7b);
        Caixa(5.1, linha - 0.2, 5.4, linha);
        Caixa(7.1, linha - 0.2, 7.4, linha);
    }
}
