// The list bases loaded from their files: professional lists, team lists and
// the emergency service's bases and vehicles, with the rows each file gives,
// the edge cases of the national layouts and the follow-up marks.
#include "ReferenciaFixture.h"

#include <QDate>

namespace {

// Adds nothing to ReferenciaTest but a suite name. Each test writes its files, calls one of mov's
// three list imports and then compares the tables with the rows it expects.
class Listas : public ReferenciaTest {};

TEST_F(Listas, ProfessionalListsLoadEveryFileAndStampTheCatalogue)
{
    // kProf is left for the load to fill in its cod_cns, while kProfCorrigido is given '111' and
    // the mark st_cns_corrigido = 'S'. The load must respect that mark, so afterwards kProf holds
    // 898001234567890 and kProfCorrigido still holds 111.
    profissional(kProf);
    profissional(kProfCorrigido);
    executa(QStringLiteral("update lprax018 set cod_cns = '111', st_cns_corrigido = 'S' where prof_id = '%1'")
                .arg(kProfCorrigido));
    // This row stands for an earlier load. It has to be gone afterwards, which shows that nprax068
    // is emptied and not just added to.
    executa(QStringLiteral("insert into nprax068 (cpf_prof) values ('00000000000')"));
    EquipeComEstabelecimento();
    EscreveListasProfissionais();

    ASSERT_TRUE(mov->ImportaListasProfissionais(&label, &gauge, &gaugeGeral, true)) << log().toStdString();

    EXPECT_EQ(linhas(QStringLiteral("select cpf_prof from nprax068")), QStringList{QStringLiteral("12345678901")});
    EXPECT_EQ(linhas(QStringLiteral("select prof_id, cod_cns from lprax018 order by prof_id")),
              (QStringList{kProf + QStringLiteral("|898001234567890"), kProfCorrigido + QStringLiteral("|111")}));
    // The undecipherable key inserted no master number.
    EXPECT_EQ(linhas(QStringLiteral("select prof_id, co_cns_master from tprax004")),
              QStringList{kProf + QStringLiteral("|700000000000001")});
    // linhas joins the columns with '|', so a null would be hard to tell from an empty text; the
    // coalesce writes 'nula' for it. Only the name is trimmed, which lets the second row show its
    // other blank columns at full width, seven for co_volk and six for ind_vinculacao.
    EXPECT_EQ(linhas(QStringLiteral("select cpf_prof, co_volk, trim(no_fantasia), ind_vinculacao, co_cbo, "
                                    "co_esfera_administrativa, co_municipio_gestor, "
                                    "coalesce(cast(dt_entrada as varchar(10)), 'nula') from nprax071 "
                                    "order by cpf_prof")),
              (QStringList{QStringLiteral("11111111111|1234567|POSTO|010101|225125|03|355030|2014-03-15"),
                           // Cut as they stand; 31/02/2015 is no date.
                           QStringLiteral("22222222222|       ||      |      |  |      |nula")}));
    EXPECT_EQ(conta(QStringLiteral("nprax078")), 1);
    EXPECT_EQ(conta(QStringLiteral("nprax075")), 0);
    EXPECT_EQ(conta(QStringLiteral("nprax077")), 0);
    // dt_adesao comes back day first, 01/02/2015, unlike the year-first dates of nprax071 and
    // nprax104.
    EXPECT_EQ(linhas(QStringLiteral("select nu_cpf, co_municipio, dt_adesao, trim(perfil) from nprax089")),
              QStringList{QStringLiteral("44444444444|355030|01/02/2015|MEDICO")});
    EXPECT_EQ(conta(QStringLiteral("nprax096")), 1);
    EXPECT_EQ(linhas(QStringLiteral("select co_volk, co_area, co_criterio_lotacao, co_equipe from nprax097")),
              QStringList{QStringLiteral("1234567|0001|A|0000000001")});
    EXPECT_EQ(linhas(QStringLiteral("select nu_crm, sg_uf_crm, trim(ds_inscricao), no_medico, nu_cpf from nprax076")),
              QStringList{QStringLiteral("00012345|SP|PRINCIPAL|JOSE DA SILVA JR|12345678901")});
    // A request without dt_cadastro is still loaded, with a null there ('nula'). The closing '|'
    // is the separator before an empty ds_justificativa.
    EXPECT_EQ(linhas(QStringLiteral("select nu_seq_desliga, prof_id, trim(unidade_id), cast(dt_desligamento as varchar(10)), "
                                    "coalesce(cast(dt_cadastro as varchar(10)), 'nula'), ds_justificativa from nprax104")),
              QStringList{QStringLiteral("0000000001|") + kProf + QStringLiteral("|UNID1|2015-09-01|nula|")});

    // The provision programmes mark every team and its establishment, and
    // their files are gone once loaded.
    EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax037")), QStringLiteral("1"));
    // UNID2 keeps its 2, so the mark is not a blanket update of lprax004: it goes to the
    // establishment that has the team.
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id, statusmov from lprax004 order by unidade_id")),
              (QStringList{QStringLiteral("UNID1|1"), QStringLiteral("UNID2|2")}));
    for (const char *nome : {"PROVABBRASIL.txt", "MAISMEDPROFBRASIL.txt", "MAISMEDVOLKBRASILNOVO.txt"})
        EXPECT_FALSE(Existe(QString::fromLatin1(nome))) << nome;
    // The removal must not spread to the other lists' files, of which this one is the sample.
    EXPECT_TRUE(Existe(QStringLiteral("REGCRMBRASIL.txt")));

    // The request left out is not counted: header and one line of three.
    EXPECT_EQ(label.text(), QStringLiteral("Carregando arquivo : Solicitação de Desligamento de Profissionais "
                                           "( 2 de 3 registros )"));
    EXPECT_EQ(gauge.value(), 100);
    EXPECT_EQ(gaugeGeral.value(), 100);
    // The catalogue keeps its dates enciphered, so they are deciphered before comparing. Here the
    // stamp is the day of the load.
    EXPECT_EQ(DescriptografaTexto(valor(QStringLiteral("select dt_ultima_atualizacao from cprax001 "
                                                       "where codigo_arquivo = '01'"))),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(DescriptografaTexto(valor(QStringLiteral("select cmpt_ultima_atualizacao from cprax001 "
                                                       "where codigo_arquivo = '01'"))),
              QStringLiteral("201509"));
    // The bad key and the impossible date are tolerated in silence: neither fails the import nor
    // writes to the log.
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}

TEST_F(Listas, TeamListsLoadTheirTablesAndMarkEveryTeam)
{
    EquipeComEstabelecimento();
    // An old team that the file does not list. The single row expected from lprax060 shows that
    // the load replaces the table.
    executa(QStringLiteral("insert into lprax060 (cod_mun, cod_area, seq_equipe) values ('999999', '9999', 'VELHA')"));
    const QString h = Cabecalho();
    // Linha puts each text at its column, counted from 1. seq_equipe spans columns 142 to 149 and
    // holds '  1     ', yet the query below, which does not trim it, expects '1': the load itself
    // strips the blanks.
    Arquivo(QStringLiteral("EQUIPESVALIDASBRASIL.TXT"),
            {h, Linha({{1, QStringLiteral("355030")}, {7, QStringLiteral("1234567")}, {14, QStringLiteral("01")},
                       {16, QStringLiteral("01")}, {18, QStringLiteral("SEGMENTO")}, {78, QStringLiteral("0001")},
                       {82, QStringLiteral("AREA UM")}, {142, QStringLiteral("  1     ")},
                       {150, QStringLiteral("ESF CENTRO")}})});
    // The ten blanks from column 80 are the leaving date, which has to become null and not fail
    // the row. The CPF from column 98 is enciphered with Cifra, as the load deciphers it before
    // saving.
    Arquivo(QStringLiteral("PROFISSIONAISEQUIPESBRASIL.TXT"),
            {h,
             Linha({{1, QStringLiteral("355030")}, {7, QStringLiteral("1234567")}, {14, QStringLiteral("POSTO")},
                    {74, QStringLiteral("225142")}, {80, QStringLiteral("          ")}, {90, QStringLiteral("0001")},
                    {94, QStringLiteral("0001")}, {98, Cifra(QStringLiteral("12345678901"))}}),
             // A CPF that does not decipher is kept as a single blank.
             Linha({{1, QStringLiteral("355030")}, {98, QStringLiteral("NAO-CIFRADO")}})});
    Arquivo(QStringLiteral("MUNCONSORCIO.TXT"),
            {h, Linha({{1, QStringLiteral("355030")}, {7, QStringLiteral("350010")}, {13, QStringLiteral("PORTARIA 1")},
                       {73, QStringLiteral("201501")}})});

    ASSERT_TRUE(mov->ImportaListasEquipes(&label, &gauge, &gaugeGeral, true)) << log().toStdString();

    EXPECT_EQ(linhas(QStringLiteral("select cod_mun, volk, tp_equipe, cod_area, seq_equipe, trim(nome_fanta) "
                                    "from lprax060")),
              QStringList{QStringLiteral("355030|1234567|01|0001|1|ESF CENTRO")});
    // Blanks sort before digits, so the row with the undeciphered CPF comes first. The brackets
    // make its single blank visible: '[ ]' differs from the '[]' of an empty text.
    EXPECT_EQ(linhas(QStringLiteral("select cod_cbo, coalesce(cast(dt_desligamento as varchar(10)), 'nula'), "
                                    "'[' || cpf_prof || ']' from lprax048 order by cod_cbo")),
              (QStringList{QStringLiteral("      |nula|[ ]"), QStringLiteral("225142|nula|[12345678901]")}));
    EXPECT_EQ(linhas(QStringLiteral("select cod_mun_sede, cod_mun_consorcio, trim(nu_portaria), cmpt_inicial "
                                    "from lprax063")),
              QStringList{QStringLiteral("355030|350010|PORTARIA 1|201501")});
    EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax037")), QStringLiteral("1"));
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id, statusmov from lprax004 order by unidade_id")),
              (QStringList{QStringLiteral("UNID1|1"), QStringLiteral("UNID2|2")}));
    EXPECT_FALSE(DescriptografaTexto(valor(QStringLiteral("select dt_ultima_atualizacao from cprax001 "
                                                          "where codigo_arquivo = '02'")))
                     .isEmpty());
}

TEST_F(Listas, EmergencyBasesAndVehicles)
{
    const QString h = Cabecalho();
    Arquivo(QStringLiteral("BasesDescentralizadasBrasil.txt"),
            {h, Linha({{1, QStringLiteral("UNIDSAMU")}, {32, QStringLiteral("00001")}, {37, QStringLiteral("BASE NORTE")},
                       {301, QStringLiteral("3550308")}, {514, QStringLiteral("01/01/2015")},
                       {524, QStringLiteral("          ")}})});
    // The activation date takes ten columns from 105 and the deactivation date starts at 115. With
    // a blank ahead of the date, columns 105 to 114 hold ' 01/01/201' and column 115 gets the '5'.
    // The load trims the pieces but does not realign them, hence '01/01/201' and '[5]' below.
    Arquivo(QStringLiteral("Samu192Brasil.txt"),
            {h, Linha({{1, QStringLiteral("UNIDSAMU")}, {32, QStringLiteral("CENTRAL")}, {63, QStringLiteral("00001")},
                       {68, QStringLiteral("ABC1234")}, {105, QStringLiteral(" 01/01/2015")}})});

    ASSERT_TRUE(mov->ImportaListasBases(&label, &gauge, &gaugeGeral, true)) << log().toStdString();

    // A blank deactivation date is an empty text.
    EXPECT_EQ(linhas(QStringLiteral("select trim(unidade_id), seq_base, trim(ds_base), cod_mun, data_ativ, "
                                    "'[' || data_desativ || ']' from nprax083")),
              QStringList{QStringLiteral("UNIDSAMU|00001|BASE NORTE|3550308|01/01/2015|[]")});
    EXPECT_EQ(linhas(QStringLiteral("select co_placa, data_ativ, '[' || data_desativ || ']' from nprax084")),
              QStringList{QStringLiteral("ABC1234|01/01/201|[5]")});
}

} // namespace
