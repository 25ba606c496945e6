// The list bases: professional lists, team lists, the emergency service's
// decentralised bases and vehicles. Every file of these bases begins with a
// header line that its reader skips.
#include "uLeituraReferencia.h"

#include "Cp1252.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uLogErro.h"

#include <QFile>

using referencia::Conversao;
using referencia::Layout;
using referencia::TCampo;
using referencia::TLayout;

namespace {

// --- Professional lists ---

const TCampo kProf168[] = {{1, 11, "cpf_prof"}};

// Links of professionals: more than two public, two public, more than five
// private, family health in more than three establishments.
const TCampo kVinculos[] = {
    {1, 11, "cpf_prof"},
    {12, 7, "co_volk"},
    {19, 60, "no_fantasia"},
    {79, 6, "ind_vinculacao"},
    {85, 6, "co_cbo"},
    {91, 2, "co_esfera_administrativa"},
    {93, 6, "co_municipio_gestor"},
    {99, 10, "dt_entrada", Conversao::DataOuVazio},
};

// PROVAB and Mais Médicos professionals.
const TCampo kProvimento[] = {
    {1, 11, "nu_cpf"},
    {12, 6, "co_municipio"},
    {21, 10, "dt_adesao"},
    {31, 30, "perfil"},
};

// Each entry gives a start column counted from 1, a width, the table's field and, where needed, a
// conversion. The columns run without a gap here: 1+7 gives 8, 8+6 gives 14, 14+4 gives 18, 18+1
// gives 19, and co_equipe ends at column 28. Widening one field means moving the start of every
// field after it.
const TCampo kMaisMedVolk[] = {
    {1, 7, "co_volk"}, {8, 6, "co_municipio"}, {14, 4, "co_area"}, {18, 1, "co_criterio_lotacao"},
    {19, 10, "co_equipe"},
};

// The nu_cpf column is 32 wide, against 11 in kProvimento, because this list carries it
// enciphered: the width is that of the enciphered text, and Conversao::Decifrado has it deciphered
// on the way to the table. Cutting it to 11 would hand the conversion a broken value.
const TCampo kCrm[] = {
    {1, 8, "nu_crm"},
    {9, 2, "sg_uf_crm"},
    {11, 20, "ds_inscricao"},
    {31, 60, "no_medico", Conversao::SoLetras},
    {91, 20, "ds_situacao_orgao"},
    {111, 32, "nu_cpf", Conversao::Decifrado},
};

// The widths add up to 348 columns, ds_justificativa alone taking 91 to 346. The request number in
// columns 1 to 10 is also what ImportaSolic_Deslig_Prof tests to skip a line, so moving
// nu_seq_desliga means changing that test as well.
const TCampo kDesligamento[] = {
    {1, 10, "nu_seq_desliga"},
    {11, 16, "prof_id"},
    {27, 6, "cod_cbo"},
    {33, 31, "unidade_id"},
    {64, 6, "ind_vinc"},
    {70, 1, "tp_wux_nao_wux"},
    {71, 10, "dt_desligamento", Conversao::DataOuVazio},
    {81, 10, "dt_cadastro", Conversao::DataOuVazio},
    {91, 256, "ds_justificativa", Conversao::SoLetrasMaiusculas},
    {347, 2, "co_motivo_deslig"},
};

// --- Team lists ---

const TCampo kEquipesValidas[] = {
    {1, 6, "cod_mun"},      {7, 7, "volk"},      {14, 2, "tp_equipe"},
    {16, 2, "cd_segmento"}, {18, 60, "ds_segmento"}, {78, 4, "cod_area"},
    {82, 60, "ds_area"},    {142, 8, "seq_equipe", Conversao::Aparado}, {150, 60, "nome_fanta"},
};

// The team's sequence takes 4 columns here and 8 in kEquipesValidas, where it is also trimmed, so
// the two lists cannot share an entry for it. The cpf_prof value is enciphered, hence its 32
// columns from 98 to 129.
const TCampo kProfissionaisEquipes[] = {
    {1, 6, "cod_mun"},   {7, 7, "volk"},      {14, 60, "nome_fanta"},
    {74, 6, "cod_cbo"},  {80, 10, "dt_desligamento", Conversao::DataOuVazio},
    {90, 4, "cod_area"}, {94, 4, "seq_equipe"}, {98, 32, "cpf_prof", Conversao::Decifrado},
};

// Both municipality codes are 6 wide, the seat first and the consortium member second. Swapping
// the two entries would still load without complaint, with the roles reversed.
const TCampo kMunConsorcio[] = {
    {1, 6, "cod_mun_sede"}, {7, 6, "cod_mun_consorcio"}, {13, 60, "nu_portaria"}, {73, 6, "cmpt_inicial"},
};

// --- Emergency service ---

const TCampo kBasesDescentralizadas[] = {
    {1, 31, "unidade_id"},   {32, 5, "seq_base"},    {37, 60, "ds_base"},     {97, 3, "cd_subtipo"},
    {100, 3, "cd_tp_logr"},  {103, 60, "logradouro"}, {163, 10, "numero"},    {173, 60, "complemento"},
    {233, 60, "bairro"},     {293, 8, "cod_cep"},    {301, 7, "cod_mun"},     {308, 3, "ddd_tel"},
    {311, 40, "telefone"},   {351, 3, "ddd_fax"},    {354, 40, "fax"},        {394, 60, "no_url"},
    {454, 60, "e_mail"},     {514, 10, "data_ativ"}, {524, 10, "data_desativ", Conversao::Aparado},
};

// Both dates are trimmed, so a blank one reaches its conversion's end as an empty text rather than
// ten spaces. The last field, nu_embarca_marinha, closes the line at column 147.
const TCampo kSamu192[] = {
    {1, 31, "unidade_id"},
    {32, 31, "unidade_id_central"},
    {63, 5, "seq_base_central"},
    {68, 7, "co_placa"},
    {75, 30, "nu_chassi"},
    {105, 10, "data_ativ", Conversao::Aparado},
    {115, 10, "data_desativ", Conversao::Aparado},
    {125, 3, "co_desativ"},
    {128, 10, "co_prefixo_aeronave"},
    {138, 10, "nu_embarca_marinha"},
};

// A layout joins a table's name to its field list. They are constants of the whole file because a
// reading keeps the address of its layout (see Lista): a layout built inside a method would be
// gone once that method returned.
const TLayout kLayNprax068 = Layout("nprax068", kProf168);
// Four tables share the one field list kVinculos, so a column changed there changes the load of
// nprax071, nprax078, nprax075 and nprax077 together. If one of the files ever departs from the
// others, it needs a list of its own.
const TLayout kLayNprax071 = Layout("nprax071", kVinculos);
const TLayout kLayNprax078 = Layout("nprax078", kVinculos);
const TLayout kLayNprax075 = Layout("nprax075", kVinculos);
const TLayout kLayNprax077 = Layout("nprax077", kVinculos);
// The same sharing holds for the two provision lists: nprax089 and nprax096 both read through
// kProvimento, which leaves columns 18 to 20 of the line unread.
const TLayout kLayNprax089 = Layout("nprax089", kProvimento);
const TLayout kLayNprax096 = Layout("nprax096", kProvimento);
const TLayout kLayNprax097 = Layout("nprax097", kMaisMedVolk);
const TLayout kLayNprax076 = Layout("nprax076", kCrm);
const TLayout kLayNprax104 = Layout("nprax104", kDesligamento);
const TLayout kLayLprax060 = Layout("lprax060", kEquipesValidas);
const TLayout kLayLprax048 = Layout("lprax048", kProfissionaisEquipes);
const TLayout kLayLprax063 = Layout("lprax063", kMunConsorcio);
const TLayout kLayNprax083 = Layout("nprax083", kBasesDescentralizadas);
const TLayout kLayNprax084 = Layout("nprax084", kSamu192);

// Builds the start of a log message from the routine and a three-digit place within it.
// Prefixo("ImportaCNSProfBrasil", "003") gives "uDmMov - ImportaCNSProfBrasil - 003 - ", to which
// the caller appends the error text; the place tells apart the steps of one routine.
QString Prefixo(const char *rotina, const char *local)
{
    return QStringLiteral("uDmMov - ") + QLatin1String(rotina) + QStringLiteral(" - ") + QLatin1String(local)
           + QStringLiteral(" - ");
}

// The text is read as UTF-8 because the titles hold accented letters; taking them as Latin-1 would
// show two wrong characters for each accent.
QString Titulo(const char *texto)
{
    return QStringLiteral("Carregando arquivo : ") + QString::fromUtf8(texto);
}

// Fills a reading for a file that goes line by line into one table through a layout. The default
// place "001" suits a routine with a single file; one that loads several passes a different place
// for each, so that the log tells them apart.
TdmMov::TLeituraReferencia Lista(const char *arquivo, const TLayout &layout, const char *titulo,
                                  const char *rotina, const char *local = "001")
{
    TdmMov::TLeituraReferencia l;
    l.arquivo = QString::fromLatin1(arquivo);
    // Just the address is kept, so the layout passed in must outlive the reading. The file's kLay
    // constants do; a temporary would not.
    l.layout = &layout;
    // Set for every reading built here, because these lists open with a header. Without it the
    // header would be taken for a data line.
    l.pulaCabecalho = true;
    l.titulo = Titulo(titulo);
    l.prefixo = Prefixo(rotina, local);
    return l;
}

} // namespace

// --- Professional lists (base '01') ---

bool TdmMov::ImportaListasProfissionais(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral,
                                        bool usaGeral)
{
    // The readers are handed over as member pointers, in the order of this list, together with the
    // base's code and a file name. That file is the one ImportaProf_CHS_Superior168 loads, so a
    // renamed file has to be changed in both places. A new list of this base is added by writing
    // its reader and naming it here.
    return ExecutaLeitores(QStringLiteral("ImportaListasProfissionais"),
                           {&TdmMov::ImportaProf_CHS_Superior168, &TdmMov::ImportaCNSProfBrasil,
                            &TdmMov::ImportaProf_Mais2VincPubl, &TdmMov::ImportaProf_Mais5VincPriv,
                            &TdmMov::ImportaProf_ESFMais3Estab, &TdmMov::ImportaProf_Prog_Provimento,
                            &TdmMov::ImportaCRM_Prof, &TdmMov::ImportaSolic_Deslig_Prof},
                           label, gaugeArquivo, gaugeGeral, usaGeral, QStringLiteral("01"),
                           QStringLiteral("PROF168HORAS.TXT"));
}

bool TdmMov::ImportaProf_CHS_Superior168(QLabel *label, QProgressBar *gauge)
{
    // The reading is a local whose address goes to CarregaLeituras, so it lives just as long as
    // that call and must not be kept beyond it. The other readers below work the same way.
    const TLeituraReferencia l = Lista("Prof168Horas.txt", kLayNprax068, "Profissionais CHS superior a 168hs",
                                       "ImportaProf_CHS_Superior168");
    return CarregaLeituras(QStringLiteral("ImportaProf_CHS_Superior168"), {QStringLiteral("NPRAX068")}, {&l}, label,
                           gauge);
}

bool TdmMov::ImportaCNSProfBrasil(QLabel *label, QProgressBar *gauge)
{
    QString uf;
    // The state completes the file's name: with "SP" the reader looks for cns_prof_SP.txt. Without
    // dmConsultas the state stays empty and the name becomes cns_prof_.txt.
    if (dmConsultas)
        dmConsultas->RetornaUfGestor(uf);
    // Built by hand instead of through Lista, because no layout describes this load: one line may
    // change an existing row of lprax018 and also add a row to tprax004. The work is done by the
    // grava function set below.
    TLeituraReferencia l;
    l.arquivo = QStringLiteral("cns_prof_") + uf + QStringLiteral(".txt");
    l.pulaCabecalho = true;
    l.titulo = Titulo("CNS Profissionais Brasil");
    l.prefixo = Prefixo("ImportaCNSProfBrasil", "002");
    // The number goes only to a professional whose number the station has
    // not corrected or taken from the national register; the master number
    // only for a professional the station holds.
    db::Query &atualiza = qryReferencia;
    db::Query &insere = qryUpdate2;
    // Runs once for each line and returns false after logging when a statement fails. It captures
    // by reference, so it may be called only while this method is running, which holds because the
    // reading is passed on within it.
    l.grava = [&](const QString &linha) {
        // The professional's key is enciphered in columns 17 to 60 and must be deciphered before
        // use, since both statements below compare it with prof_id. Columns 1 to 15 hold the
        // number and 73 to 87 the master number.
        const QString profId = referencia::Decifra(referencia::Corta(linha, 17, 44));
        try {
            // The query is a shared member, so it is tied to the main database and the updates
            // transaction before its statement is set, rather than relying on whatever it was last
            // used with.
            atualiza.setDatabase(&dmMain->ibDbMain);
            atualiza.setTransaction(&dmMain->ibtUpdates);
            // Each flag is tested for null as well as for being other than 'S', because in SQL a
            // comparison with null is not true: without the null tests, a professional whose flags
            // were never filled would not get the number. A key the station does not hold matches
            // no row, and the update then changes nothing without an error.
            atualiza.setSql(QStringLiteral("update lprax018 set cod_cns = :cod_cns where prof_id = :prof_id "
                                           "and (st_cns_corrigido is null or st_cns_corrigido <> 'S') "
                                           "and (st_nmprof_cadwux is null or st_nmprof_cadwux <> 'S')"));
            atualiza.setText(QStringLiteral("cod_cns"), referencia::Corta(linha, 1, 15));
            atualiza.setText(QStringLiteral("prof_id"), profId);
            atualiza.exec();
        } catch (const db::Error &e) {
            GravaLogErro(Prefixo("ImportaCNSProfBrasil", "002") + e.message());
            return false;
        }
        // Trimmed before the test, since a missing master number is a run of blanks in a
        // fixed-width line. Such a line counts as done once the update has run.
        const QString master = platform::trimBlanks(referencia::Corta(linha, 73, 15));
        if (master.isEmpty())
            return true;
        try {
            insere.close();
            // Selecting from lprax018 makes the insert depend on the professional being there: an
            // unknown prof_id yields no row and so no insert, with no lookup beforehand. The cast
            // is needed because a parameter in a select list has no column from which to take its
            // type.
            insere.setSql(QStringLiteral("insert into tprax004 (prof_id, co_cns_master) "
                                         "select prof_id, cast(:co_cns_master as varchar(15)) from lprax018 "
                                         "where prof_id = :prof_id"));
            insere.setText(QStringLiteral("co_cns_master"), master);
            insere.setText(QStringLiteral("prof_id"), profId);
            insere.exec();
        } catch (const db::Error &e) {
            // The place is "003" here and "002" for the update, so the log shows which of the two
            // statements refused the line.
            GravaLogErro(Prefixo("ImportaCNSProfBrasil", "003") + e.message());
            return false;
        }
        return true;
    };
    return CarregaLeituras(QStringLiteral("ImportaCNSProfBrasil"), {QStringLiteral("TPRAX004")}, {&l}, label, gauge);
}

bool TdmMov::ImportaProf_Mais2VincPubl(QLabel *label, QProgressBar *gauge)
{
    // Two files with the same line format go to two tables, which keeps professionals with exactly
    // two public links apart from those with more. The second reading carries the place "002" for
    // the log.
    const TLeituraReferencia mais = Lista("ProfMaisDoisVinc.txt", kLayNprax071,
                                          "Profissionais com mais de 2 vínculos públicos", "ImportaProf_Mais2VincPubl");
    const TLeituraReferencia com = Lista("ProfComDoisVinc.txt", kLayNprax078, "Profissionais com 2 vínculos públicos",
                                         "ImportaProf_Mais2VincPubl", "002");
    return CarregaLeituras(QStringLiteral("ImportaProf_Mais2VincPubl"),
                           {QStringLiteral("NPRAX071"), QStringLiteral("NPRAX078")}, {&mais, &com}, label, gauge);
}

bool TdmMov::ImportaProf_Mais5VincPriv(QLabel *label, QProgressBar *gauge)
{
    const TLeituraReferencia l = Lista("PROFAUT5ESTABBRASIL.TXT", kLayNprax075,
                                       "Profissionais com mais de 5 vínculos privados", "ImportaProf_Mais5VincPriv");
    return CarregaLeituras(QStringLiteral("ImportaProf_Mais5VincPriv"), {QStringLiteral("NPRAX075")}, {&l}, label,
                           gauge);
}

bool TdmMov::ImportaProf_ESFMais3Estab(QLabel *label, QProgressBar *gauge)
{
    const TLeituraReferencia l = Lista("PROFESF3ESTABBRASIL.TXT", kLayNprax077,
                                       "Profissionais ESF em mais de 3 estabelecimentos", "ImportaProf_ESFMais3Estab");
    return CarregaLeituras(QStringLiteral("ImportaProf_ESFMais3Estab"), {QStringLiteral("NPRAX077")}, {&l}, label,
                           gauge);
}

bool TdmMov::ImportaProf_Prog_Provimento(QLabel *label, QProgressBar *gauge)
{
    const char *titulo = "Profissionais - Programas de Provimento";
    const TLeituraReferencia provab =
        Lista("PROVABBRASIL.txt", kLayNprax089, titulo, "ImportaProf_Prog_Provimento", "001");
    const TLeituraReferencia maisMed =
        Lista("MAISMEDPROFBRASIL.txt", kLayNprax096, titulo, "ImportaProf_Prog_Provimento", "002");
    const TLeituraReferencia maisMedVolk =
        Lista("MAISMEDVOLKBRASILNOVO.txt", kLayNprax097, titulo, "ImportaProf_Prog_Provimento", "003");
    // The tables are named in the order of the readings, and the function at the end holds the
    // work that follows from the load. It uses the three local readings by reference, so it too is
    // valid only within this call.
    return CarregaLeituras(
        QStringLiteral("ImportaProf_Prog_Provimento"),
        {QStringLiteral("NPRAX089"), QStringLiteral("NPRAX096"), QStringLiteral("NPRAX097")},
        {&provab, &maisMed, &maisMedVolk}, label, gauge, [&] {
            // The allocation criteria change what the rules say of every
            // team: each is checked again, with its establishment.
            if (!dmMain->GravaStatusMov_LPRAX037(true) || !dmMain->GravaStatusMov_LPRAX004_ComEquipes(true))
                return false;
            // Reached only when both status calls succeeded, as a false from either leaves before
            // it. The full paths of the three files are then added to m_excluiAposCarga, so a
            // failed follow-up adds none of them.
            for (const TLeituraReferencia *l : {&provab, &maisMed, &maisMedVolk})
                m_excluiAposCarga << ArquivoReferencia(l->arquivo);
            return true;
        });
}

bool TdmMov::ImportaCRM_Prof(QLabel *label, QProgressBar *gauge)
{
    const TLeituraReferencia l = Lista("REGCRMBRASIL.txt", kLayNprax076, "CRM de Profissionais", "ImportaCRM_Prof");
    return CarregaLeituras(QStringLiteral("ImportaCRM_Prof"), {QStringLiteral("NPRAX076")}, {&l}, label, gauge);
}

bool TdmMov::ImportaSolic_Deslig_Prof(QLabel *label, QProgressBar *gauge)
{
    // Not constant, unlike the other readings, because a skip test is added to it after Lista has
    // filled the common part.
    TLeituraReferencia l = Lista("SOLICDESLIGPROFBRASIL.TXT", kLayNprax104,
                                 "Solicitação de Desligamento de Profissionais", "ImportaSolic_Deslig_Prof");
    // A line whose request number, columns 1 to 10, is blank is left out. The columns must match
    // nu_seq_desliga in kDesligamento.
    l.pula = [](const QString &linha) { return platform::trimBlanks(referencia::Corta(linha, 1, 10)).isEmpty(); };
    return CarregaLeituras(QStringLiteral("ImportaSolic_Deslig_Prof"), {QStringLiteral("NPRAX104")}, {&l}, label,
                           gauge);
}

// --- Team lists (base '02') ---

bool TdmMov::ImportaListasEquipes(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral, bool usaGeral)
{
    // Here the file named at the end is the one ImportaEquipesValidas loads, the first reader of
    // the base; the two names have to stay in step.
    return ExecutaLeitores(QStringLiteral("ImportaListasEquipes"),
                           {&TdmMov::ImportaEquipesValidas, &TdmMov::ImportaProfissionaisEquipes,
                            &TdmMov::ImportaMunicipioSede_Consorcio_NASF},
                           label, gaugeArquivo, gaugeGeral, usaGeral, QStringLiteral("02"),
                           QStringLiteral("EQUIPESVALIDASBRASIL.TXT"));
}

bool TdmMov::ImportaEquipesValidas(QLabel *label, QProgressBar *gauge)
{
    const TLeituraReferencia l = Lista("EQUIPESVALIDASBRASIL.TXT", kLayLprax060, "Equipes Válidas Brasil",
                                       "ImportaEquipesValidas");
    return CarregaLeituras(QStringLiteral("ImportaEquipesValidas"), {QStringLiteral("LPRAX060")}, {&l}, label, gauge,
                           [&] {
        // The family-health teams tied to a support team, and their
        // establishments, are checked again against the new list.
        struct Vinculo {
            // The order of these members is the order of the columns in the select below, since
            // each row is appended by position. Changing one without the other would put a code in
            // the wrong field, and all being texts, nothing would complain.
            QString codMun, codArea, seqEquipe, unidadeId;
        };
        QList<Vinculo> vinculos;
        // The links are first copied to a list and the query closed, so no cursor is left open
        // while the updates run.
        qryConsulta2.close();
        qryConsulta2.setSql(QStringLiteral("select distinct cod_mun, cod_area, seq_equipe, unidade_id from lprax059"));
        qryConsulta2.open();
        while (!qryConsulta2.eof()) {
            vinculos.append({qryConsulta2.asString(0), qryConsulta2.asString(1), qryConsulta2.asString(2),
                             qryConsulta2.asString(3)});
            qryConsulta2.next();
        }
        qryConsulta2.close();
        // A link is distinct by all four values, so an establishment with three linked teams comes
        // up three times and its row is updated three times. That does no harm, as every pass
        // writes the same '1'.
        for (const Vinculo &v : std::as_const(vinculos)) {
            try {
                qryUpdate2.close();
                // A team is identified by municipality, area and sequence together; leaving one
                // out would mark teams of other areas or municipalities for checking as well.
                qryUpdate2.setSql(QStringLiteral("update lprax037 set statusmov = '1' where cod_mun = :cod_mun "
                                                 "and cod_area = :cod_area and seq_equipe = :seq_equipe"));
                qryUpdate2.setText(QStringLiteral("cod_mun"), v.codMun);
                qryUpdate2.setText(QStringLiteral("cod_area"), v.codArea);
                qryUpdate2.setText(QStringLiteral("seq_equipe"), v.seqEquipe);
                qryUpdate2.exec();
            } catch (const db::Error &e) {
                GravaLogErro(Prefixo("ImportaEquipesValidas", "002") + e.message());
                return false;
            }
            try {
                // The second statement reuses qryUpdate2 once the first has run. The two have
                // separate catch blocks so that the log says which one failed: "002" for the team,
                // "003" for the establishment. Either failure ends the loop and is returned as
                // false.
                qryUpdate2.close();
                qryUpdate2.setSql(QStringLiteral("update lprax004 set statusmov = '1' where unidade_id = :unidade_id"));
                qryUpdate2.setText(QStringLiteral("unidade_id"), v.unidadeId);
                qryUpdate2.exec();
            } catch (const db::Error &e) {
                GravaLogErro(Prefixo("ImportaEquipesValidas", "003") + e.message());
                return false;
            }
        }
        return true;
    });
}

bool TdmMov::ImportaProfissionaisEquipes(QLabel *label, QProgressBar *gauge)
{
    const TLeituraReferencia l = Lista("PROFISSIONAISEQUIPESBRASIL.TXT", kLayLprax048, "Profissionais Equipes Brasil",
                                       "ImportaProfissionaisEquipes");
    // The function needs no captures, as it works through the global dmMain alone. Its two
    // messages share the place "002" and are told apart by the name of the call at their end. The
    // establishments are marked only after the teams were marked successfully.
    return CarregaLeituras(QStringLiteral("ImportaProfissionaisEquipes"), {QStringLiteral("LPRAX048")}, {&l}, label,
                           gauge, [] {
        // The team members' list changes what the rules say of every team.
        if (!dmMain->GravaStatusMov_LPRAX037(true)) {
            GravaLogErro(QStringLiteral("uDmMov - ImportaProfissionaisEquipes - 002 - Erro GravaStatusMov_LPRAX037"));
            return false;
        }
        if (!dmMain->GravaStatusMov_LPRAX004_ComEquipes(true)) {
            GravaLogErro(
                QStringLiteral("uDmMov - ImportaProfissionaisEquipes - 002 - Erro GravaStatusMov_LPRAX004_ComEquipes"));
            return false;
        }
        return true;
    });
}

bool TdmMov::ImportaMunicipioSede_Consorcio_NASF(QLabel *label, QProgressBar *gauge)
{
    const TLeituraReferencia l = Lista("MUNCONSORCIO.TXT", kLayLprax063,
                                       "Municípios Sede e Consorciados - NASF Intermunicipal",
                                       "ImportaMunicipioSede_Consorcio_NASF");
    return CarregaLeituras(QStringLiteral("ImportaMunicipioSede_Consorcio_NASF"), {QStringLiteral("LPRAX063")}, {&l},
                           label, gauge);
}

// --- Decentralised bases and emergency vehicles (base '03') ---

bool TdmMov::ImportaListasBases(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral, bool usaGeral)
{
    // The file named here is loaded by the second reader, ImportaSamu192, and not by the first as
    // in the other two bases. Reordering the readers therefore does not call for a change of this
    // name, but renaming the file does.
    return ExecutaLeitores(QStringLiteral("ImportaListasBases"),
                           {&TdmMov::ImportaBasesDescentralizadas, &TdmMov::ImportaSamu192}, label, gaugeArquivo,
                           gaugeGeral, usaGeral, QStringLiteral("03"), QStringLiteral("Samu192Brasil.txt"));
}

bool TdmMov::ImportaBasesDescentralizadas(QLabel *label, QProgressBar *gauge)
{
    const TLeituraReferencia l = Lista("BasesDescentralizadasBrasil.txt", kLayNprax083,
                                       "Bases Descentralizadas Brasil", "ImportaBasesDescentralizadas");
    return CarregaLeituras(QStringLiteral("ImportaBasesDescentralizadas"), {QStringLiteral("NPRAX083")}, {&l}, label,
                           gauge);
}

bool TdmMov::ImportaSamu192(QLabel *label, QProgressBar *gauge)
{
    const TLeituraReferencia l = Lista("Samu192Brasil.txt", kLayNprax084, "SAMU 192 Brasil", "ImportaSamu192");
    return CarregaLeituras(QStringLiteral("ImportaSamu192"), {QStringLiteral("NPRAX084")}, {&l}, label, gauge);
}
