// Sheets 4 to 8: specialised services, services with their classifications
// and commissions, equipment and waste, and the professional.
#include "uDlgFichaBranco.h"

#include <functional>

namespace {

// Each sheet file keeps its own private copy, which turns the UTF-8 bytes of the label arrays into
// a QString.
QString U(const char *s) { return QString::fromUtf8(s); }

} // namespace

// Prints 68 services in two columns, each row with six boxes for the marks, and uses the space
// left under the shorter right column for the cooperatives. The row step, the split between the
// columns and the top of that last frame depend on one another.
void TfrmDlgFichaBranco::ImprimeFolhaServEspecializados()
{
    TopoComum(3);
    Banda(2.55, 9.9, QStringLiteral("6 - SERVIÇOS ESPECIALIZADOS"), 2.7);
    // The column headings, once over each half.
    for (double d : {0.0, 3.9}) {
        // The value d moves the whole set of headings to the right half. "Tipo", "Ambulatorial"
        // and "Hospitalar" each stand over two of the six short headings in the line below.
        Texto(QStringLiteral("Tipo"), 2.5 + d, 2.65, SF7);
        Texto(QStringLiteral("Ambulatorial"), 2.95 + d, 2.65, SF7);
        Texto(QStringLiteral("Hospitalar"), 3.6 + d, 2.65, SF7);
        // These positions are set by hand to sit over the boxes, which start at 2.35 and follow
        // every 0.3. A change in the boxes' spacing further down is not picked up here.
        const double x2[] = {2.3, 2.6, 2.95, 3.2, 3.55, 3.8};
        const char *t2[] = {"Prop", "Terc", "WUX", "N.WUX", "WUX", "N.WUX"};
        for (int k = 0; k < 6; ++k)
            Texto(U(t2[k]), x2[k] + d, 2.8, SF7);
    }
    // GrupoEquipamentos fills this same list, so it must be emptied first; otherwise the names
    // left by an equipment sheet would be printed ahead of the services.
    ListaCodigos.clear();
    for (const char *s :
         {"01 - Anatomia Patológica/Citopatologia", "02 - Atenção à Epilepsia", "03 - Atenção à Saúde Auditiva",
          "04 - Atenção à Saúde do Trabalhador", "05 - Atenção à Saúde no Sist.Penitenciário",
          "06 - Atenção à Tuberculose", "07 - Atenção à DST/HIV/AIDS", "08 - Atenção à Saúde dos Adolescentes",
          "09 - Atenção Psicossocial", "10 - Audiologia / Otologia", "11 - Busca Ativa de Doador de Tecidos",
          "12 - Cardiologia", "13 - Cardiologia - Alta Complexidade", "14 - Centro de Parto Normal",
          "15 - Cirurgia Bariátrica", "16 - Cirurgia Vascular", "17 - Controle de Tabagismo",
          "18 - Controle e Acompanhamento à Gestação", "19 - Cuidados Prolongados", "20 - Densitometria Óssea",
          "21 - Eletroencefalografia", "22 - Emergência", "23 - Endoscopia", "24 - Equipe da Saúde da Família - PSF",
          "25 - Farmácia - Medicamentos Excepcionais", "26 - Fisioterapia", "27 - Hemodinâmica", "28 - Hemoterapia",
          "29 - Hospital-Dia", "30 - Implante Coclear", "31 - Internação Domiciliar ( Home Care )",
          "32 - Laboratório Clínico ( Patologia Clínica )", "33 - Má-Formação Crâniofaciais",
          "34 - Má-Formação Lábio Palatal", "35 - Medicina Nuclear", "36 - Neurocirurgia - Alta Complexidade",
          "37 - Odontologia", "38 - Oftalmologia", "39 - Oncologia - Alta Complexidade",
          "40 - Órtese e Prótese/Meios Aux.Locomoção", "41 - Ortopedia - Alta Complexidade",
          "42 - Parto de Alto Risco", "43 - Planejamento Familiar / Esterilização", "44 - Patologia Clínica",
          "45 - Pneumologia", "46 - Polissonografia", "47 - Prog.Agentes Com.de Saúde - PACS", "48 - Queimados",
          "49 - Quimioterapia", "50 - Radiologia", "51 - Radioterapia", "52 - Reabilitação",
          "53 - Regulação de Serviços de Saúde", "54 - Regulação Med.Central SAMU 192",
          "55 - Regulação de Serviços de Saúde", "56 - Residencial Terapêutico em Saúde Mental",
          "57 - Ressonância Magnética", "58 - Serviço de Nefrologia", "59 - Suporte Nutricional",
          "60 - Tomografia Computadorizada", "61 - Transplante - Alta Complexidade", "62 - Triagem Neonatal",
          "63 - Ultra-sonografia", "64 - Urgência", "65 - UTI Móvel", "66 - Videolaparoscopia",
          "67 - Vigilância Epidemiológica", "68 - Vigilância Sanitária"})
        ListaCodigos.append(U(s));
    // The dotted look of a form line is made of 37 underscores printed as text, so its length on
    // paper depends on the font and not on a measure in inches.
    const QString regua(37, QLatin1Char('_'));
    for (int k = 0; k < ListaCodigos.size(); ++k) {
        // The first 39 services go to the left and the other 29 to the right, where the row count
        // starts again: k = 39 is printed at 2.95, like k = 0.
        const bool direita = k >= 39;
        // The left column ends at 2.95 + 0.18 * 38 = 9.79, just inside the band at 9.9. The right
        // one ends at 2.95 + 0.18 * 28 = 7.99, and a further row at 8.17 would fall into the
        // cooperatives' frame, which starts at 8.1.
        const double linha = 2.95 + 0.18 * (direita ? k - 39 : k);
        const double xMarca = direita ? 6.3 : 2.35;
        for (int m = 0; m < 6; ++m)
            Caixa(xMarca + 0.3 * m, linha - 0.1, xMarca + 0.3 * m + 0.15, linha);
        // Text and boxes of a row are placed apart: on the left the name has from 0.36 to 2.35, on
        // the right from 4.2 to 6.3. The left row's last box ends at 4.0, clear of the right
        // column's text.
        const double xTexto = direita ? 4.2 : 0.36;
        Texto(ListaCodigos[k], xTexto, linha, SF7);
        Texto(regua, xTexto, linha + 0.05, SF7);
    }

    Caixa(4.15, 8.1, 8.0, 9.8);
    Texto(QStringLiteral("Vínculo com Cooperativas"), 4.2, 8.2, SF7b);
    for (int k = 0; k < 6; ++k) {
        // Six rows 0.25 apart start at 8.3; the last goes from 9.55 to 9.75 and fits the frame
        // that closes at 9.8.
        const double topo = 8.3 + 0.25 * k;
        LinhaCampos(topo, topo + 0.2, {{"VOLK", 4.2, 5.4}, {"CBO", 5.5, 6.3}, {"CBO", 6.35, 7.15}, {"CBO", 7.2, 7.9}},
                    SF7);
    }
}

void TfrmDlgFichaBranco::ImprimeFolhaServClassificacao()
{
    TopoComum(4);
    Banda(2.55, 5.7, QStringLiteral("7 - SERVIÇO / CLASSIFICAÇÃO"), 2.7);
    struct TColuna {
        double x1, x2;
        // The heading is split by hand into two lines because the text is printed as given at one
        // point; nothing here wraps it to the column's width.
        const char *linha1, *linha2;
    };
    // Both the headings and the empty rows are drawn from this one table, so a column changed here
    // stays aligned all the way down.
    const TColuna colunas[] = {{0.35, 1.3, "Código do", "Serviço"},
                               {1.35, 2.5, "Código da", "Classificação"},
                               {2.55, 4.0, "VOLK ou CNPJ/CPF do", "Terceiro"}};
    // The table is drawn twice, the second time 4.0 inches to the right. The last column ends at
    // 4.0, so its twin ends at 8.0, the right edge used across the sheets; a wider table would run
    // beyond it.
    for (double d : {0.0, 4.0})
        for (const TColuna &c : colunas) {
            Caixa(c.x1 + d, 2.8, c.x2 + d, 3.1);
            Texto(U(c.linha1), c.x1 + d + 0.05, 2.95, SF7b);
            Texto(U(c.linha2), c.x1 + d + 0.05, 3.05, SF7b);
        }
    for (int k = 0; k < 10; ++k) {
        // Ten rows in two halves give room for twenty entries. The last row starts at 5.4 and ends
        // at 5.6, inside the band that closes at 5.7.
        const double topo = 3.15 + 0.25 * k;
        for (double d : {0.0, 4.0})
            for (const TColuna &c : colunas)
                Caixa(c.x1 + d, topo, c.x2 + d, topo + 0.2);
    }

    Banda(5.8, 7.3, QStringLiteral("8 - COMISSÕES E OUTROS"), 5.95);
    // Each pair is one printed row, so the numbers read down the page: 001 to 006 on the left and
    // 007 to 012 on the right. A new entry in the middle means shifting the pairs, not just adding
    // a line.
    const char *comissoes[][2] = {
        {"001 - Ética Médica", "007 - Revisão de Prontuários"},
        {"002 - Ética da Enfermagem", "008 - Revisão de Documentação Médica e Estatística"},
        {"003 - Farmácia e Terapêutica", "009 - Análise de Óbitos e Biópsias"},
        {"004 - Controle de Infecção Hospitalar", "010 - Investigação Epidemiológica"},
        {"005 - Apropriação de Custos", "011 - Notificação de Doenças"},
        {"006 - Comissão interna de Prevenção de Acidentes - CIPA", "012 - Controle de Zoonozes e Vetores"}};
    for (int k = 0; k < 6; ++k) {
        const double topo = 6.05 + 0.2 * k;
        Caixa(0.35, topo, 0.5, topo + 0.15);
        Texto(U(comissoes[k][0]), 0.55, topo + 0.15, SF7);
        Caixa(4.0, topo, 4.15, topo + 0.15);
        Texto(U(comissoes[k][1]), 4.2, topo + 0.15, SF7);
    }

    // Band 9 is drawn after its two inner boxes.
    Caixa(0.3, 7.6, 3.5, 8.7);
    Caixa(3.65, 7.6, 8.0, 8.7);
    Banda(7.4, 10.0, QStringLiteral("9 - OUTROS"), 7.55);
    Texto(QStringLiteral("9.1 - Nível de Hierarquia"), 0.35, 7.75, TNR8bi);
    const char *niveis[][2] = {{"01 - PAB-PABA", "05 - Baixa - M1 e M2"},
                               {"02 - Média - M1", "06 - Média - M2 e M3"},
                               {"03 - Média - M2 e M3", "07 - Média - M3"},
                               {"04 - Alta Ambulatorial", "08 - Alta Hosp./Ambulatorial"}};
    for (int k = 0; k < 4; ++k) {
        // The hierarchy levels and both lists of shifts use this same formula, so their rows line
        // up across the two inner boxes. The fourth row ends at 8.55, inside the boxes' bottom
        // edge at 8.7.
        const double topo = 7.8 + 0.2 * k;
        Caixa(0.35, topo, 0.5, topo + 0.15);
        Texto(U(niveis[k][0]), 0.55, topo + 0.15, SF7);
        Caixa(2.0, topo, 2.15, topo + 0.15);
        Texto(U(niveis[k][1]), 2.2, topo + 0.15, SF7);
    }
    Texto(QStringLiteral("9.2 - Turnos de Atendimento"), 3.7, 7.75, TNR8bi);
    const char *turnos[] = {"01 - Atendimento somente pela manhã", "02 - Atendimento somente a tarde",
                            "03 - Atendimento turnos manhã e tarde", "04 - Atendimento turnos manhã / tarde / noite"};
    for (int k = 0; k < 4; ++k) {
        const double topo = 7.8 + 0.2 * k;
        Caixa(3.7, topo, 3.85, topo + 0.15);
        Texto(U(turnos[k]), 3.9, topo + 0.15, SF7);
    }
    const char *turnos2[] = {"05 - Atendimento com turnos intermitentes", "06 - Atendimento contínuo de 24 horas / dia"};
    for (int k = 0; k < 2; ++k) {
        const double topo = 7.8 + 0.2 * k;
        Caixa(5.9, topo, 6.05, topo + 0.15);
        Texto(U(turnos2[k]), 6.1, topo + 0.15, SF7);
    }
    // This note continues option 06, whose text stands at 8.15. It starts at the same x and takes
    // the line that a third option would have used: 7.8 + 0.4 + 0.15 = 8.35.
    Texto(QStringLiteral("(plantão: inclui sáb.,domingos e feriados)"), 6.1, 8.35, SF7);

    // The two hospital evaluations: a question with yes and no marks.
    auto avaliacao = [this](double y1, const QString &pergunta) {
        // The question and its two marks share one line, and the marks begin at 6.0, so a question
        // has to end before that. The lower part of the 0.5 high frame stays free for the caller
        // to fill.
        Caixa(0.3, y1, 8.0, y1 + 0.5);
        Texto(pergunta, 0.35, y1 + 0.15, TNR8bi);
        Canvas().Elipse(6.0, y1 + 0.05, 6.15, y1 + 0.15);
        Canvas().Elipse(6.5, y1 + 0.05, 6.65, y1 + 0.15);
        Texto(QStringLiteral("Sim"), 6.2, y1 + 0.15, TNR8i);
        Texto(QStringLiteral("Não"), 6.7, y1 + 0.15, TNR8i);
    };
    avaliacao(8.8, QStringLiteral("9.3 - Este hospital foi avaliado segundo o Manual Brasileiro de Acreditação "
                                  "Hospitalar do ORVANE ?"));
    // The four levels go into the free part of the frame of 9.3, which spans 8.8 to 9.3. Their
    // positions are listed because the texts differ in length; the first one needs 2.0 inches, the
    // next 1.5.
    const double xs[] = {0.35, 2.35, 3.85, 5.5};
    const char *niveisAcreditacao[] = {"Não atendeu aos padrões mínimos", "Acreditado no Nível 1",
                                       "Acreditado no Nível 2", "Acreditado no Nível 3"};
    for (int k = 0; k < 4; ++k) {
        Caixa(xs[k], 9.0, xs[k] + 0.15, 9.13);
        Texto(U(niveisAcreditacao[k]), xs[k] + 0.2, 9.1, SF7);
    }
    avaliacao(9.4, QStringLiteral("9.4 - Este hospital foi avaliado segundo o Programa Nacional de Avaliação de "
                                  "Serviços de Saúde - PNASS ?"));
}

void TfrmDlgFichaBranco::GrupoEquipamentos(double y1, double y2, const QString &titulo, double primeiroT,
                                           std::initializer_list<const char *> equipamentos)
{
    // The frame does not grow with the list: the caller must choose y2 so that primeiroT + 0.2 for
    // each name stays within it. Group 10.1 has 15 names from 3.1, so its last rule falls at 3.1 +
    // 3.0 = 6.1, inside y2 = 6.4.
    Caixa(0.35, y1, 8.0, y2);
    Texto(titulo, 0.5, y1 + 0.15, SF7bi);
    // The list is a member that outlives the call, and a sheet calls this method once for each
    // group. Without the clear, the second group would print the first group's names again before
    // its own.
    ListaCodigos.clear();
    for (const char *e : equipamentos)
        ListaCodigos.append(U(e));
    const QString regua(83, QLatin1Char('_'));
    for (int k = 0; k < ListaCodigos.size(); ++k) {
        // The parameter primeiroT is a height on the page, not a distance from y1, so both must be
        // changed when a group moves. The callers leave different gaps between the two: 0.2 in
        // group 10.1 and 0.35 in 10.2.
        const double t = primeiroT + 0.2 * k;
        // These three x values are the ones at which CabecalhoEquipamentos prints its headings.
        // The two places share no constant, so they must be kept equal by hand.
        for (double x : {5.0, 6.0, 7.0})
            Caixa(x, t, x + 0.5, t + 0.15);
        Texto(ListaCodigos[k], 0.5, t + 0.15, SF7);
        Texto(regua, 0.5, t + 0.2, SF7);
    }
}

namespace {

// The column headings of the equipment band.
void CabecalhoEquipamentos(const std::function<void(const QString &, double, double)> &texto)
{
    // Texto is a private member that a free function cannot call, so the caller passes in a
    // function that draws. That also leaves the choice of style with the caller. The heights 2.7
    // and 2.8 are fixed, which ties both equipment sheets to a band that starts at 2.55 and a
    // first group at 2.9.
    texto(QStringLiteral("Quantidade"), 5.0, 2.7);
    texto(QStringLiteral("Existente"), 5.0, 2.8);
    texto(QStringLiteral("Quantidade"), 6.0, 2.7);
    texto(QStringLiteral("em uso"), 6.0, 2.8);
    texto(QStringLiteral("WUX"), 7.0, 2.7);
}

} // namespace

void TfrmDlgFichaBranco::ImprimeFolhaEquipamentos()
{
    TopoComum(5);
    Banda(2.55, 9.9, QStringLiteral("10 - EQUIPAMENTOS"), 2.7);
    // The lambda keeps a pointer to the dialog, which is sound because it is used during this call
    // and not kept afterwards.
    CabecalhoEquipamentos([this](const QString &t, double x, double y) { Texto(t, x, y, SF7b); });
    GrupoEquipamentos(2.9, 6.4, QStringLiteral("10.1 - Equipamentos de Diagnóstico por Imagem"), 3.1,
                      {"Gama Câmara", "Mamógrafo com Comando Simples", "Mamógrafo com Estereotaxia",
                       "Raio X até 100 mA", "Raio X de 100 a 500 mA", "Raio X mais de 500 mA", "Raio X Dentário",
                       "Raio X com Fluoroscopia", "Raio X para Desintometria Óssea", "Raio X para Hemodinâmica",
                       "Tomógrafo Computadorizado", "Ressonância Magnética", "Ultra-som Doppler Colorido",
                       "Ultra-som Ecógrafo", "Ultra-som Convencional"});
    GrupoEquipamentos(6.6, 7.7, QStringLiteral("10.2 - Equipamentos de Infra-estrutura"), 6.95,
                      {"Controle Ambiental / Ar-condicionado Central", "Grupo Gerador", "Usina de Oxigênio"});
    // Six names from 8.25 put the last rule at 9.45, inside the group's frame at 9.7 and the
    // band's edge at 9.9. The sheet is full after this group, and groups 10.4 to 10.6 go on the
    // next one.
    GrupoEquipamentos(7.9, 9.7, QStringLiteral("10.3 - Equipamentos por Métodos Ópticos"), 8.25,
                      {"Endoscópio das Vias Respiratórias", "Endoscópio das Vias Urinárias", "Endoscópio Digestivo",
                       "Equipamentos para Optometria", "Laparoscópio / Vídeo", "Microscópio Cirurgico"});
}

void TfrmDlgFichaBranco::ImprimeFolhaEquipamentosRejeitos()
{
    TopoComum(6);
    Banda(2.55, 9.05, QStringLiteral("10 - EQUIPAMENTOS ( Continuação )"), 2.7);
    // The headings are printed again because the equipment band goes on here with the same three
    // columns of boxes.
    CabecalhoEquipamentos([this](const QString &t, double x, double y) { Texto(t, x, y, SF7b); });
    GrupoEquipamentos(2.9, 3.6, QStringLiteral("10.4 - Equipamentos por Métodos Gráficos"), 3.1,
                      {"Eletrocardiógrafo", "Eletroencefalógrafo"});
    // Fourteen names from 3.95 bring the last rule to 6.75, which leaves less than one row of 0.2
    // before the frame ends at 6.9. One more name would need a lower y2, and with it group 10.6
    // moved down.
    GrupoEquipamentos(3.7, 6.9, QStringLiteral("10.5 - Equipamentos para Manutenção da Vida"), 3.95,
                      {"Bomba / Balão Intra-aórtico", "Bomba de Infusão", "Berço Aquecido", "Bilirrubinômetro",
                       "Debitômetro", "Desfibrilador", "Equipamento de Fototerapia", "Incubadora",
                       "Marcapasso Temporário", "Monitor de EGG", "Monitor de Pressão Invasivo",
                       "Monitor de Pressão não-Invasivo", "Reanimador Pulmonar / Ambu", "Respirador / Ventilador"});
    GrupoEquipamentos(7.0, 8.9, QStringLiteral("10.6 - Outros Equipamentos"), 7.2,
                      {"Aparelho de Diatermia por Ultra-som / Ondas Curtas", "Aparelho de Eletroestimulação",
                       "Bomba de Infusão de Hemoderivados", "Equipamentos de Aférese", "Equipamento para Audiometria",
                       "Equipamento de Circulação Extracorpórea", "Equipamento para Hemodiálise", "Forno de Bier"});
    Banda(9.2, 9.9, QStringLiteral("11 - COLETA SELETIVA DE REJEITOS / RESÍDUOS"), 9.35);
    const char *coletas[] = {"Resíduos Biólogicos", "Resíduos Bioquímicos", "Rejeitos Radioativos", "Resíduos Comuns",
                             "Nenhum"};
    for (int k = 0; k < 5; ++k) {
        // The five choices start 1.5 apart, from 0.35 to 6.35. A text begins 0.25 after its box,
        // so it has 1.25 inches before it would meet the next box.
        const double x = 0.35 + 1.5 * k;
        Caixa(x, 9.5, x + 0.2, 9.7);
        Texto(U(coletas[k]), x + 0.25, 9.65, SF7);
    }
}

void TfrmDlgFichaBranco::ImprimeFolhaProfissionais()
{
    TopoComum(7);
    Banda(2.55, 8.45, QStringLiteral("12 - DADOS DO PROFISSIONAL"), 2.7);
    // Draws a frame inside band 12 with its heading 0.1 below the top. It must enclose the rows
    // that follow by its own numbers: the first, from 2.8 to 6.5, holds ten rows of fields between
    // 3.0 and 6.45.
    auto subtitulo = [this](double y1, double y2, const QString &t) {
        Caixa(0.35, y1, 8.0, y2);
        Texto(t, 0.4, y1 + 0.1, SF7bi);
    };
    // A pair of small check boxes with their texts, inside a field.
    auto par = [this](double y1, double xa, const char *a, double xb, const char *b, double dx) {
        // The top given is that of the marks, not of the field. Field labels stand 0.1 below the
        // field's top, so the callers pass a y1 that is 0.15 below it: for the field at 4.4 the
        // label is at 4.5 and the marks go from 4.55 to 4.65. The text offset dx is counted from
        // the box's left edge, so it must exceed the box's width of 0.1.
        Caixa(xa, y1, xa + 0.1, y1 + 0.1);
        Texto(U(a), xa + dx, y1 + 0.1, SF7);
        Caixa(xb, y1, xb + 0.1, y1 + 0.1);
        Texto(U(b), xb + dx, y1 + 0.1, SF7);
    };
    subtitulo(2.8, 6.5, QStringLiteral("12.1 - Dados de Identificação"));
    LinhaCampos(3.0, 3.3, {{"Nome", 0.4, 7.95}}, SF7i);
    LinhaCampos(3.35, 3.65, {{"PIS/PASEP", 0.4, 2.8}, {"CPF", 2.9, 5.5}, {"Código CNS", 5.6, 7.95}}, SF7i);
    LinhaCampos(3.7, 4.0, {{"Nome da Mãe", 0.4, 7.95}}, SF7i);
    LinhaCampos(4.05, 4.35, {{"Nome do Pai", 0.4, 7.95}}, SF7i);
    LinhaCampos(4.4, 4.7,
                {{"Data de Nascimento", 0.4, 1.5}, {"Município de Nascimento", 1.55, 5.5}, {"UF", 5.55, 6.0},
                 {"Sexo", 6.05, 7.0}, {"Raça / Cor", 7.05, 7.95}},
                SF7i);
    // Both marks belong to the "Sexo" field, which spans 6.05 to 7.0 in the row just above; the x
    // values here follow that field if it is moved.
    par(4.55, 6.1, "Masc", 6.6, "Fem", 0.15);
    LinhaCampos(4.75, 5.05,
                {{"Certidão / Tipo", 0.4, 1.5}, {"Nome do Cartório", 1.55, 5.5}, {"Livro", 5.55, 6.5},
                 {"Fls", 6.55, 7.0}, {"Termo", 7.05, 7.95}},
                SF7i);
    LinhaCampos(5.1, 5.4,
                {{"Data de Emissão", 0.4, 1.5}, {"Identidade", 1.55, 4.0}, {"UF", 4.05, 4.5},
                 {"Órgão Emissor", 4.55, 5.5}, {"Data de Emissão", 5.55, 6.5}, {"Nacionalidade", 6.55, 7.95}},
                SF7i);
    // Placed inside "Nacionalidade" (6.55 to 7.95). The first text starts at 6.75 and must end
    // before the second box at 7.3.
    par(5.25, 6.6, "Brasileira", 7.3, "Estrangeira", 0.15);
    LinhaCampos(5.45, 5.75,
                {{"País de Origem (nascimento)", 0.4, 3.5}, {"Código", 3.55, 4.0}, {"Data de Entrada", 4.05, 5.0},
                 {"Data de Naturalização", 5.05, 6.5}, {"No. da Portaria", 6.55, 7.95}},
                SF7i);
    LinhaCampos(5.8, 6.1,
                {{"No. Título de Eleitor", 0.4, 2.8}, {"Zona", 2.85, 3.5}, {"Seção", 3.55, 4.0},
                 {"CTPS Número", 4.05, 5.0}, {"Série", 5.05, 6.0}, {"UF", 6.05, 6.5}, {"Data de Emissão", 6.55, 7.95}},
                SF7i);
    LinhaCampos(6.15, 6.45,
                {{"Escolaridade", 0.4, 1.5}, {"Sit.Familiar / Conjugal", 1.55, 2.8}, {"Frequenta escola ?", 2.85, 4.0}},
                SF7i);
    par(6.3, 2.9, "Sim", 3.5, "Não", 0.15);

    subtitulo(6.6, 7.8, QStringLiteral("12.2 - Dados Residenciais"));
    LinhaCampos(6.75, 7.05, {{"Tipo de Logradouro", 0.4, 1.5}, {"Logradouro", 1.55, 7.95}}, SF7i);
    LinhaCampos(7.1, 7.4, {{"Número", 0.4, 1.5}, {"Complemento", 1.55, 4.0}, {"Bairro", 4.05, 7.95}}, SF7i);
    LinhaCampos(7.45, 7.75, {{"CEP", 0.4, 1.5}, {"UF", 1.55, 2.0}, {"Telefone", 2.05, 7.95}}, SF7i);
    subtitulo(7.85, 8.4, QStringLiteral("12.3 - Conta-corrente"));
    LinhaCampos(8.0, 8.3,
                {{"Cód.Banco", 0.4, 1.0}, {"Nome do Banco", 1.05, 2.9}, {"Cód.Agência", 2.95, 4.0},
                 {"Nome da Agência", 4.05, 6.2}, {"Número", 6.25, 7.95}},
                SF7i);

    Banda(8.5, 10.0, QStringLiteral("13 - DADOS PROFISSIONAIS - Vinculação e Carga-Horária"), 8.65);
    // This heading stands over three columns, "Ambulat.", "Outros" and "Hospitalar", whose own
    // headings are printed 0.15 below it.
    Texto(QStringLiteral("Carga-horária"), 3.8, 8.75, SF7bi);
    const char *cabecalhos[] = {"CBO / Especialidade", "Vinculação", "Ambulat.", "Outros", "Hospitalar",
                                "Reg.Conselho de Classe", "Órgão Emissor", "UF"};
    // The headings, these positions and the table of boxes below are three parallel lists of
    // eight, in the same column order. A column added or removed has to change in all three, and
    // in the loop's count. Most headings start at their box's left edge, but "Reg.Conselho de
    // Classe" is set 0.2 further in.
    const double xCabecalho[] = {0.35, 1.5, 3.3, 3.85, 4.4, 5.15, 6.6, 7.55};
    for (int k = 0; k < 8; ++k)
        Texto(U(cabecalhos[k]), xCabecalho[k], 8.9, SF7bi);
    const double caixas[][2] = {{0.35, 1.45}, {1.5, 3.25}, {3.3, 3.8}, {3.85, 4.35},
                                {4.4, 4.9},   {4.95, 6.55}, {6.6, 7.5}, {7.55, 7.95}};
    // One pass for each of the three links a professional can enter. The boxes are 0.3 high and
    // the last row ends at 9.95, just inside the band's edge at 10.0, so there is no room for a
    // fourth.
    for (double topo : {8.95, 9.3, 9.65}) {
        for (const auto &c : caixas)
            Caixa(c[0], topo, c[1], topo + 0.3);
        // The marks' bottom line is kept 0.05 above the bottom of the row's boxes: for the first
        // row, 9.2 against 9.25. Both marks lie in the second column, from 1.5 to 3.25, so
        // "Autônomo", starting at 2.75, has 0.5 inch to fit in.
        const double fim = topo + 0.25;
        Caixa(1.55, fim - 0.1, 1.65, fim);
        Texto(QStringLiteral("Vínc.Empregatício"), 1.7, fim, SF7);
        Caixa(2.6, fim - 0.1, 2.7, fim);
        Texto(QStringLiteral("Autônomo"), 2.75, fim, SF7);
    }
}
