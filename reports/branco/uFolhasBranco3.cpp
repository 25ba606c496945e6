// Sheets 9 to 14 and the sheet of professionals outside WUX: dialysis,
// radiotherapy and chemotherapy, hemotherapy, beds, the maintainer.
#include "uDlgFichaBranco.h"

namespace {

// The label tables hold plain char pointers, so their accents reach Qt through this conversion.
// The literals must be UTF-8 bytes, otherwise text such as "Recepção" prints garbled.
QString U(const char *s) { return QString::fromUtf8(s); }

} // namespace

void TfrmDlgFichaBranco::ServicoReferenciado(const QString &legenda, double topo)
{
    Texto(legenda, 0.4, topo - 0.05, SF7i);
    // All four labels share this height, 0.1 below the top edge, which leaves the lower part of
    // each box free for handwriting.
    const double base = topo + 0.1;
    Caixa(0.35, topo, 3.5, topo + 0.35);
    Caixa(3.55, topo, 5.0, topo + 0.35);
    Caixa(5.05, topo, 6.0, topo + 0.35);
    Caixa(6.05, topo, 8.0, topo + 0.35);
    Texto(QStringLiteral("Nome / Nome Empresarial"), 0.4, base, SF7);
    Texto(QStringLiteral("CNPJ"), 3.65, base, SF7);
    Texto(QStringLiteral("Cód.Município"), 5.15, base, SF7);
    Texto(QStringLiteral("Nome do Município"), 6.15, base, SF7);
}

// Draws one signature row: a wide field labelled with the role, then a CPF field. The CPF field
// always starts at 6.05, so fimPrimeira has to stay below that or the two fields overlap. The
// callers pass 5.95.
void TfrmDlgFichaBranco::Responsavel(const QString &papel, double topo, double altura, double fimPrimeira)
{
    Campo(0.35, topo, fimPrimeira, topo + altura, papel, SF7);
    Campo(6.05, topo, 8.0, topo + altura, QStringLiteral("CPF"), SF7, 0.1);
}

void TfrmDlgFichaBranco::ImprimeFolhaDialise()
{
    // The argument counts sheets from zero, so the ninth sheet passes 8 and the sheets after it
    // carry on from there.
    TopoComum(8);
    Banda(2.55, 3.5, QStringLiteral("3 - Caracterização do Serviço de Diálise"), 2.7);
    // A group: its heading over its box, and answer boxes under their labels.
    struct TResposta {
        const char *rotulo;
        double x;
        double largura;
    };
    // The vertical positions are fixed here, so every group lands on the same row and callers
    // choose only horizontal ones. Each answer has to fit its group: with x 1.6 and width 0.35 the
    // last box of the first group ends at 1.95, inside the edge at 2.15.
    auto grupo = [this](const QString &titulo, double x1, double x2, std::initializer_list<TResposta> respostas) {
        Texto(titulo, x1, 2.85, SF7);
        Caixa(x1, 2.9, x2, 3.45);
        for (const TResposta &r : respostas) {
            Texto(U(r.rotulo), r.x, 3.1, SF7);
            Caixa(r.x, 3.15, r.x + r.largura, 3.4);
        }
    };
    grupo(QStringLiteral("Número de Salas"), 0.35, 2.15,
          {{"HBsAg+", 0.4, 0.35}, {"HBsAg-", 0.8, 0.35}, {"DPI", 1.2, 0.35}, {"DPA/DPAC", 1.6, 0.35}});
    // Goes between the top of the group's box at 2.9 and the answer labels at 3.1. The helper has
    // no such subheading, so it is placed by hand and must move along with the group.
    Texto(QStringLiteral("Hemodiálise"), 0.4, 3.0, SF7);
    grupo(QStringLiteral("Número de Salas de reuso"), 2.2, 3.45,
          {{"HBsAg+", 2.25, 0.35}, {"HBsAg-", 2.65, 0.35}, {"HCV+", 3.05, 0.35}});
    grupo(QStringLiteral("No. de Máquinas"), 3.5, 4.4, {{"Proporção", 3.55, 0.35}, {"Outras", 4.05, 0.3}});
    Texto(QStringLiteral("Hemodiálise"), 3.55, 3.0, SF7);
    Texto(QStringLiteral("Tratamento de água"), 4.45, 2.85, SF7);
    Caixa(4.45, 2.9, 8.0, 3.45);
    // Indexed by column first and then by row, so each inner pair is read downwards on the paper,
    // not across.
    const char *tratamentos[][2] = {{"Filtro de Areia", "Filtro de Carvão"},
                                    {"Abrandador", "Deionizador"},
                                    {"Máq.Osmose Reversa", "Outros"}};
    // Left edges of the three columns. A caption starts 0.35 after its edge and has to end before
    // the next one: in the first column that leaves 4.85 to 5.6.
    const double colunas[] = {4.5, 5.6, 6.5};
    for (int c = 0; c < 3; ++c)
        for (int l = 0; l < 2; ++l) {
            // Gives tops of 3.0 and 3.2. The boxes are 0.15 high, so the second row ends at 3.35,
            // inside the frame that closes at 3.45.
            const double topo = 3.0 + 0.2 * l;
            Caixa(colunas[c], topo, colunas[c] + 0.3, topo + 0.15);
            Texto(U(tratamentos[c][l]), colunas[c] + 0.35, topo + 0.15, SF7);
        }

    Banda(3.55, 9.1, QStringLiteral("4 - Serviços de Referência / Manutenção"), 3.7);
    // Counts the blocks so that each falls 0.6 below the one before. The ninth starts at 3.9 + 0.6
    // * 8 = 8.7 and ends at 9.05, just inside the band's end at 9.1, so another service would need
    // a smaller step or a taller band.
    int k = 0;
    for (const char *s : {"Hospital Geral", "Hospital para Transplante", "Laboratório de Histocompatibilidade",
                          "Laboratório dos equipamentos de diálise", "Manutenção dos equipamentos de diálise",
                          "Manutenção dos equipamentos de tratamento de água",
                          "Serviço de Anatomia Patológica / Citologia", "Serviço de Radiologia",
                          "Serviço de Ultra-sonografia"})
        ServicoReferenciado(U(s), 3.9 + 0.6 * k++);

    Banda(9.15, 10.0, QStringLiteral("5 - Formalização"), 9.3);
    // The four boxes first, then the four labels.
    for (double topo : {9.4, 9.7}) {
        // Two rows, 9.4 to 9.65 and 9.7 to 9.95, which leave 0.05 between them and before the
        // band's end at 10.0.
        Caixa(0.35, topo, 6.0, topo + 0.25);
        Caixa(6.05, topo, 8.0, topo + 0.25);
    }
    // The label heights are the box tops plus 0.1, written out by hand, so a change to the tops in
    // the loop has to be repeated in these four calls.
    Texto(QStringLiteral("Nefrologista responsável"), 0.4, 9.5, SF7);
    Texto(QStringLiteral("CPF"), 6.15, 9.5, SF7);
    Texto(QStringLiteral("Diretor responsável pelas informações"), 0.4, 9.8, SF7);
    Texto(QStringLiteral("CPF"), 6.15, 9.8, SF7);
}

void TfrmDlgFichaBranco::ImprimeFolhaQuimioRadio()
{
    TopoComum(9);
    Banda(2.55, 5.5, QStringLiteral("3 - Caracterização dos Serviços de Radioterapia / Quimioterapia"), 2.7);
    Texto(QStringLiteral("Número de Salas - Radioterapia"), 0.35, 2.9, SF7bi);
    // Each entry gives a label with its left and right edges; the two heights before the list
    // apply to the whole row.
    LinhaCampos(2.95, 3.3,
                {{"Simulação", 0.35, 1.1}, {"Planejamento", 1.2, 1.95}, {"Armaz.Fontes", 2.1, 3.0},
                 {"Confec.Masc.", 4.0, 4.75}, {"Molde", 4.85, 5.6}, {"Bloco Pers.", 5.7, 6.45}},
                SF7);
    Texto(QStringLiteral("Número de Salas / Equipamentos - Quimioterapia"), 0.35, 3.5, SF7bi);
    LinhaCampos(3.55, 3.9,
                {{"Armazenagem", 0.35, 1.1}, {"Sala Preparo", 1.2, 1.95}, {"Quimio.C/Duração", 2.1, 3.0},
                 {"Quimio.L/Duração", 3.1, 4.0}, {"Capela Fluxo Laminar", 4.1, 5.1}},
                SF7);
    Texto(QStringLiteral("Quantidades de Equipamentos - Radioterapia"), 0.35, 4.1, SF7bi);
    LinhaCampos(4.15, 4.5,
                {{"Simulador", 0.35, 1.1}, {"Acelerador Linear", 1.2, 4.35}, {"Ortovoltagem", 4.45, 7.2},
                 {"Unid.Cobalto", 7.25, 8.0}},
                SF7);
    // The small answer boxes inside a field, each followed by its text.
    struct TMarca {
        // xTexto is given separately from x2 because the gap between box and text varies, from
        // 0.05 to 0.1.
        double x1, x2, xTexto;
        const char *linha1, *linha2;
    };
    // Adds answer boxes on top of fields already laid out by LinhaCampos. The coordinates are
    // absolute, not relative to the field, so moving a field means moving its marks too.
    auto marcas = [this](double y1, double y2, std::initializer_list<TMarca> itens) {
        for (const TMarca &m : itens) {
            Caixa(m.x1, y1, m.x2, y2);
            // A single line sits level with the bottom of the box. With two lines the second takes
            // that place and the first goes 0.1 higher: for y2 = 4.45 they fall at 4.35 and 4.45.
            if (m.linha2) {
                Texto(U(m.linha1), m.xTexto, y2 - 0.1, SF7);
                Texto(U(m.linha2), m.xTexto, y2, SF7);
            } else {
                Texto(U(m.linha1), m.xTexto, y2, SF7);
            }
        }
    };
    // The first three marks belong inside "Acelerador Linear", which spans 1.2 to 4.35, and the
    // last three inside "Ortovoltagem", 4.45 to 7.2. Their heights, 4.3 to 4.45, leave the top of
    // the row, which starts at 4.15, for the field labels.
    marcas(4.3, 4.45,
           {{1.25, 1.6, 1.65, "até 6 MeV", nullptr},
            {2.2, 2.55, 2.65, "Maior 6 MeV", "s/Elétrons"},
            {3.3, 3.65, 3.75, "Maior 6 MeV", "c/Elétrons"},
            {4.5, 4.85, 4.9, "10-50 KV", nullptr},
            {5.4, 5.75, 5.8, "80-150 KV", nullptr},
            {6.3, 6.65, 6.7, "150-500 KV", nullptr}});
    LinhaCampos(4.65, 5.0,
                {{"Braquiterapia", 0.35, 3.0}, {"Monitor de Área", 3.1, 4.0}, {"Monitor Individual", 4.1, 5.1},
                 {"Sist.Compt.Planejamento", 5.2, 6.5}, {"Dosímetro Clínico", 6.6, 7.5}},
                SF7);
    // These three go inside "Braquiterapia", which spans 0.35 to 3.0 on the row from 4.65 to 5.0.
    marcas(4.8, 4.95,
           {{0.4, 0.7, 0.75, "Baixa", nullptr}, {1.25, 1.6, 1.65, "Média", nullptr}, {2.2, 2.55, 2.65, "Alta", nullptr}});
    LinhaCampos(5.1, 5.45, {{"Fontes Seladas", 0.35, 1.1}}, SF7);

    Banda(5.6, 9.95, QStringLiteral("4 - Serviços / Modalidade de Tratamento Referenciados"), 5.75);
    // Seven blocks fill the band: the last starts at 5.95 + 0.6 * 6 = 9.55 and ends at 9.9,
    // against a limit of 9.95. Further services of this section are printed on the next sheet,
    // under the same section number.
    int k = 0;
    for (const char *s : {"Serviços de Radioterapia", "Laboratório Histocompatibilidade",
                          "Serviço Tomografia Axial Computadorizada", "Ressonância Magnética",
                          "Anatomia Patológica/Citológica", "Patologia Clínica", "Ultra-sonografia"})
        ServicoReferenciado(U(s), 5.95 + 0.6 * k++);
}

void TfrmDlgFichaBranco::ImprimeFolhaQuimioRadioRef()
{
    TopoComum(10);
    Banda(2.55, 6.15,
          QStringLiteral("4 - Serviços/Modalidade de Tratamento referenciados ( Quimioterapia / Radioterapia - "
                         "continuação )"),
          2.7);
    // The step is 0.55 here. The sixth block starts at 5.7 and ends at 6.05, within the band that
    // closes at 6.15.
    int k = 0;
    for (const char *s : {"Serviço de Medicina Nuclear", "Serviço de Prótese", "Manutenção de Equipamentos",
                          "Centro de Oncologia I", "Centro de Oncologia II", "Centro de Oncologia III"})
        ServicoReferenciado(U(s), 2.95 + 0.55 * k++);
    Banda(6.25, 9.95, QStringLiteral("5 - Formalização"), 6.5);
    // The counter is shared with the list above and has to restart. Left at 6, it would put the
    // first signature row at 6.65 + 0.55 * 6 = 9.95, on the bottom edge of the band.
    k = 0;
    for (const char *s : {"Médico Responsável Administrador ou Responsável Técnico",
                          "Médico Responsável - Oncologista Pediátrico", "Médico Responsável por Cirurgia Oncológica",
                          "Médico Responsável - Oncologista Clínico", "Médico Responsável - Radioterapeuta",
                          "Físico Nuclear"})
        Responsavel(U(s), 6.65 + 0.55 * k++, 0.35, 5.95);
}

void TfrmDlgFichaBranco::ImprimeFolhaHemoterapia()
{
    TopoComum(11);
    Banda(2.5, 4.35, QStringLiteral("3 - Caracterização do Serviço de Hemoterapia"), 2.65);
    Texto(QStringLiteral("Número de Salas - Hemoterapia"), 0.35, 2.8, SF7);
    // linha2 is null when the label fits on one line; x1 and x2 are the left and right edges of
    // the box.
    struct TSala {
        const char *linha1, *linha2;
        double x1, x2;
    };
    // A caption with its rule, then its row of answer boxes ending on its
    // line, each labelled inside on one or two lines.
    auto linha = [this](const char *legenda, double base, std::initializer_list<TSala> salas) {
        Texto(U(legenda), 0.35, base, TNR8);
        // The rule is made of underscores, so its length depends on the font. It starts at 1.1 and
        // has to end before the first answer box at 2.0.
        Texto(QString(13, QLatin1Char('_')), 1.1, base, TNR8);
        // The boxes grow upwards from the line. Successive lines are 0.4 apart and the boxes 0.35
        // high, so 0.05 stays free between rows: the boxes for 3.1 end there and those for 3.5
        // begin at 3.15.
        const double topo = base - 0.35;
        for (const TSala &s : salas) {
            Caixa(s.x1, topo, s.x2, base);
            Texto(U(s.linha1), s.x1 + 0.05, topo + 0.1, SF7);
            if (s.linha2)
                Texto(U(s.linha2), s.x1 + 0.05, topo + 0.2, SF7);
        }
    };
    linha("Coleta", 3.1,
          {{"Recepção/", "Cadastro", 2.0, 2.85},
           {"Triagem", "Hematológica", 2.95, 3.8},
           {"Triagem", "Clínica", 3.9, 4.75},
           {"Coleta", nullptr, 4.85, 5.6},
           {"Aférese", nullptr, 5.7, 6.45}});
    linha("Processamento", 3.5,
          {{"Processamento", nullptr, 2.0, 2.85},
           {"Pré-Estoque", nullptr, 2.95, 3.8},
           {"Estoque", nullptr, 3.9, 4.75},
           {"Distribuição", nullptr, 4.85, 5.6}});
    // The fullest row: its seventh box ends at 8.05, so another column would have to narrow the
    // others.
    linha("Laboratório", 3.9,
          {{"Sorologia", nullptr, 2.0, 2.85},
           {"Imunohematologia", nullptr, 2.95, 3.8},
           {"Pré-transfusionais", nullptr, 3.9, 4.75},
           {"Hemostasia", nullptr, 4.85, 5.6},
           {"Controle de", "Qualidade", 5.7, 6.45},
           {"Biologia", "Molecular", 6.55, 7.3},
           {"Imunofeno-", "tipagem", 7.4, 8.05}});
    linha("Atendimento", 4.3, {{"Transfusão", nullptr, 2.0, 2.85}, {"Seguimento", "do doador", 2.95, 3.8}});

    Banda(4.45, 5.6, QStringLiteral("4 - Equipamentos / Procedimentos especiais - Hemoterapia"), 4.6);
    // Lays equal boxes from left to right, 0.73 wide with 0.05 between them, with one or two label
    // lines. Ten is the most a row holds: the tenth starts at 0.3 + 0.78 * 9 = 7.32 and ends at
    // 8.05. The caller has to split longer lists over several rows.
    auto equipamentos = [this](double y1, std::initializer_list<std::pair<const char *, const char *>> itens) {
        int k = 0;
        for (const auto &[l1, l2] : itens) {
            const double x = 0.3 + 0.78 * k++;
            Caixa(x, y1, x + 0.73, y1 + 0.4);
            Texto(U(l1), x + 0.05, y1 + 0.1, SF7);
            if (l2)
                Texto(U(l2), x + 0.05, y1 + 0.2, SF7);
        }
    };
    equipamentos(4.7, {{"Cadeiras", "Reclináveis"},
                       {"Centrífugas", "Refrigeradas"},
                       {"Refrigerador p/", "guarda sangue"},
                       {"Congelador", "Rápido"},
                       {"Extrator Aut.", "de plasma"},
                       {"Freezer -18o C", nullptr},
                       {"Freezer -30o C", nullptr},
                       {"Agitador de", "Plaquetas"},
                       {"Seladoras", nullptr},
                       {"Irradiador de", "Hemocomp."}});
    // Starts 0.45 below the first row, whose boxes are 0.4 high, and ends at 5.55, within the band
    // that closes at 5.6.
    equipamentos(5.15, {{"Aglutinoscópio", nullptr},
                        {"Máquina de", "Aférese"},
                        {"Refrig.p/Guarda", "de Reagentes"},
                        {"Refrig.p/Guarda", "Amos.de Sangue"},
                        {"Capela de Fluxo", "Laminar"}});

    Banda(5.65, 8.05, QStringLiteral("5 - Serviços Referenciados"), 5.8);
    // Four blocks at a step of 0.55 end at 8.0, just short of the band's end at 8.05.
    int k = 0;
    for (const char *s : {"Hemocentro Coordenador", "Hemocentro Regional", "Núcleo de Hemoterapia",
                          "Central Sorológica"})
        ServicoReferenciado(U(s), 6.0 + 0.55 * k++);
    Banda(8.1, 9.95, QStringLiteral("6 - Formalização"), 8.25);
    // Restarts the shared counter for the signature rows. They are 0.35 high at a step of 0.4, so
    // the fourth ends at 9.9, inside the limit of 9.95.
    k = 0;
    for (const char *s : {"Médico Hemoterapêuta Responsável", "Médico Hematologista Responsável",
                          "Responsável Técnico Sorologista", "Médico Capacitado Responsável"})
        Responsavel(U(s), 8.35 + 0.4 * k++, 0.35, 5.95);
}

void TfrmDlgFichaBranco::GrupoLeitos(bool direita, double yCabecalho, const QString &grupo,
                                     std::initializer_list<const char *> leitos)
{
    // The right half repeats the left one shifted by 4.0. The left boxes end at 3.95 and the right
    // ones begin at 4.35.
    const double d = direita ? 4.0 : 0.0;
    Texto(grupo, 0.35 + d, yCabecalho, SF7bi);
    Texto(QStringLiteral("Existentes"), 2.9 + d, yCabecalho, SF7i);
    Texto(QStringLiteral("WUX"), 3.55 + d, yCabecalho, SF7i);
    int k = 0;
    for (const char *l : leitos) {
        const double topo = yCabecalho + 0.05 + 0.22 * k++;
        Caixa(0.35 + d, topo, 2.85 + d, topo + 0.18);
        Texto(U(l), 0.4 + d, topo + 0.12, SF7);
        Caixa(2.9 + d, topo, 3.4 + d, topo + 0.18);
        Caixa(3.45 + d, topo, 3.95 + d, topo + 0.18);
    }
}

void TfrmDlgFichaBranco::ImprimeFolhaLeitos()
{
    // The title as on every sheet; bands 1 and 2 sit higher, to leave room
    // for the bed lists.
    Canvas().MoveXY(0.35, 1.0);
    // The title call takes no coordinates; the MoveXY just before it sets the position, so the two
    // must stay together. Index 12 fills the gap between the 11 and 13 that the neighbouring
    // sheets pass to TopoComum, so a change in sheet order has to reach this line as well.
    ImprimeTituloCentralizado(TitulosFolhas()[12], QStringLiteral("Times New Roman"), 8, true);
    Banda(1.25, 1.45, QStringLiteral("1 - DADOS OPERACIONAIS"), 1.4);
    Caixa(4.3, 1.3, 4.5, 1.4);
    Caixa(5.9, 1.3, 6.1, 1.4);
    Texto(QStringLiteral("INCLUSÃO"), 3.7, 1.4, SF7i);
    Texto(QStringLiteral("ALTERAÇÃO"), 5.2, 1.4, SF7i);
    Banda(1.5, 2.1, QStringLiteral("2 - IDENTIFICAÇÃO"), 1.65);
    Caixa(0.35, 1.7, 1.55, 2.05);
    Texto(QStringLiteral("VOLK"), 0.36, 1.8, SF7i);
    Caixa(1.6, 1.7, 8.0, 2.05);
    Texto(QStringLiteral("Nome Fantasia do Estabelecimento"), 1.7, 1.8, SF7i);

    Banda(2.15, 9.95, QStringLiteral("3 - Leitos por Especialidade"), 2.3);
    // Sixteen rows end at 2.45 + 0.01 + 0.22 * 16 = 5.98, which leaves room for the next heading
    // at 6.2. One more row would end at exactly 6.2 and run into it.
    GrupoLeitos(false, 2.45, QStringLiteral("Cirúrgicos"),
                {"Buco Maxilo Facial", "Cardiologia", "Cirurgia Geral", "Endocrinologia", "Gastroenterologia",
                 "Ginecologia", "Nefrologia / Urologia", "Neurocirurgia", "Oftalmologia", "Oncologia",
                 "Ortopedia / Traumatologia", "Otorrinolaringologia", "Plástica", "Toráxica", "Transplante", "Total"});
    // Thirteen rows end at 9.07, and the next heading is at 9.25, so a new specialty here means
    // moving the groups below.
    GrupoLeitos(false, 6.2, QStringLiteral("Clínicos"),
                {"AIDS", "Cardiologia", "Clinica Geral", "Dermatologia", "Geriatria", "Hansenologia", "Hematologia",
                 "Nefro/Urologia", "Neonatologia", "Neurologia", "Oncologia", "Pneumologia", "Total"});
    // Three rows end at 9.92, against the band's end at 9.95, so the left half is full.
    GrupoLeitos(false, 9.25, QStringLiteral("Obstétricos"), {"Obstetrícia Cirúrgica", "Obstetrícia Clínica", "Total"});
    // Fourteen rows end at 5.54. The next heading waits until 6.2 to line up with the one on the
    // left, so this group could take two more rows.
    GrupoLeitos(true, 2.45, QStringLiteral("Complementares"),
                {"Unidade Intermediária", "Unidade Intermediária Neonatal", "Unidade Isolamento", "UTI Adulto I",
                 "UTI Adulto II", "UTI Adulto III", "UTI de Queimados", "UTI Infantil I", "UTI Infantil II",
                 "UTI Infantil III", "UTI Neonatal I", "UTI Neonatal II", "UTI Neonatal III", "Total"});
    // Seven rows end at 7.75, ahead of the heading at 7.95.
    GrupoLeitos(true, 6.2, QStringLiteral("Hospital Dia"),
                {"AIDS", "Cirúrgicos", "Fibrose Cística", "Geriatria", "Intercorrência pós-transplante",
                 "Saúde mental", "Total"});
    GrupoLeitos(true, 7.95, QStringLiteral("Outras Especialidades"),
                {"Crônicos", "Psiquiatria", "Reabilitação", "Tisiologia", "Total"});
    GrupoLeitos(true, 9.25, QStringLiteral("Pediátricos"), {"Pediatria Cirúrgica", "Pediatria Clínica", "Total"});
}

void TfrmDlgFichaBranco::ImprimeFolhaMantenedora()
{
    TopoComum(13);
    Banda(2.55, 9.95, QStringLiteral("3 - Identificação da Mantenedora"), 2.7);
    // Rows are 0.4 high and start every 0.5, which leaves 0.1 between them. An inserted row shifts
    // both heights of every row after it by 0.5.
    LinhaCampos(2.8, 3.2, {{"Nome Fantasia do Estabelecimento", 0.35, 6.9}, {"Retenção de Tributos", 7.0, 8.0}}, SF7);
    LinhaCampos(3.3, 3.7, {{"Logradouro", 0.35, 6.9}, {"Número", 7.0, 8.0}}, SF7);
    LinhaCampos(3.8, 4.2, {{"Complemento", 0.35, 3.0}, {"Bairro", 3.1, 6.9}, {"CEP", 7.0, 8.0}}, SF7);
    LinhaCampos(4.3, 4.7, {{"Município", 0.35, 6.0}, {"Código", 6.1, 6.9}, {"REG", 7.0, 8.0}}, SF7);
    LinhaCampos(4.8, 5.2,
                {{"Banco", 0.35, 3.0}, {"Código", 3.1, 4.0}, {"Agência", 4.1, 6.0}, {"Conta-corrente", 6.1, 8.0}},
                SF7);
    LinhaCampos(5.3, 5.7, {{"Data do Preenchimento ( OBRIGATÓRIO )", 0.35, 3.0}}, SF7);
}

void TfrmDlgFichaBranco::ImprimeFolhaProfNaoWux()
{
    TopoComum(14);
    Banda(2.5, 9.95, QString(), 0);
    for (int k = 0; k < 21; ++k) {
        // Computed from k instead of adding 0.35 each time, so rounding does not build up down the
        // page. The last row, k = 20, starts at 9.65 and ends at 9.9, inside the frame that closes
        // at 9.95; a 22nd would start at 10.0, outside it.
        const double topo = 2.65 + 0.35 * k;
        LinhaCampos(topo, topo + 0.25, {{"CPF", 0.35, 2.5}, {"Nome", 2.6, 6.9}, {"CBO", 7.0, 8.0}}, SF7);
    }
}
