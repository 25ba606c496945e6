/*
 * Writes one establishment and the rows its loaders look up, and keeps a text copy of them for
 * tests to compare with. insere asks the schema for a table's columns, gives a recognizable value
 * to each one the caller did not name, writes the row in a transaction of its own and files the
 * copy in m_linhas. estabelecimentoCompleto is a long run of such calls, its rows tied together by
 * shared keys. SetUp has to connect and drop the foreign keys before rows are written, and what
 * historico switches stays switched until TearDown.
 */
#include "CargaFixture.h"

void CargaTest::SetUp()
{
    // The order matters: the base class prepares the program folder, conectaGlobal opens its
    // databases and creates dm, and ExcluiFKs then needs that dm.
    ConsultasTest::SetUp();
    conectaGlobal();
    // The rows are written without every parent row they name.
    ASSERT_TRUE(dm->ExcluiFKs());
}

void CargaTest::TearDown()
{
    // dm is still null when the set-up stopped before connecting, so the history state is put back
    // only if there is a module to hold it.
    if (dm) {
        dm->DefineModoHistorico(false);
        dm->DefineCompetenciaHistorico(QString());
        dm->AlternaBaseConsultas(0);
    }
    // Cleared before the base class destroys cons, since the global would otherwise point at a
    // deleted module.
    dmConsultas = nullptr;
    ConsultasTest::TearDown();
}

void CargaTest::historico(const char *competencia)
{
    dm->DefineCompetenciaHistorico(QString::fromLatin1(competencia));
    dm->DefineModoHistorico(true);
    // A failed assertion here leaves this helper only; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(dm->AlternaBaseConsultas(456));
}

// Walks the schema's columns rather than the caller's list, so a column added to the schema is
// filled without touching the callers. Each column yields two things: the value bound to the
// insert and the text kept in the returned row.
Linha CargaTest::insere(const char *tabela, Valores valores, bool historico)
{
    const schema::Tabela *t = schema::BuscaTabela(QString::fromLatin1(tabela));
    if (!t) {
        // A non-fatal failure: the test is marked failed but runs on, with an empty row returned
        // and nothing added to m_linhas.
        ADD_FAILURE() << "no table " << tabela;
        return {};
    }
    // A table of the Cep group goes to the postal code database even when historico is true.
    const schema::Base base = t->grupo == schema::Grupo::Cep ? schema::Base::Cep
                              : historico                    ? schema::Base::Historico
                                                             : schema::Base::Principal;
    QStringList colunas, marcas;
    Linha linha;
    QList<QVariant> dados;
    for (const schema::Coluna &c : schema::ColunasNaBase(*t, base)) {
        const QString nome = QString::fromLatin1(c.nome).toLower();
        QVariant valor;
        QString texto;
        // Tells a column given as NULL from one not given at all. Both leave valor unset at this
        // point, but only the second gets a made-up value below.
        bool dado = false;
        // Names are compared without regard to case, so NmUsuarioEmUso or Cod_EndCompl may be
        // written as they stand in the schema. A name that matches no column of the chosen base
        // adds nothing to the insert.
        for (const auto &[coluna, v] : valores) {
            if (nome.compare(QLatin1String(coluna), Qt::CaseInsensitive) == 0) {
                dado = true;
                // nullptr leaves valor an invalid QVariant, which is bound as NULL, while an empty
                // string is bound as an empty text. In the returned row both read as empty.
                if (v) {
                    texto = QString::fromUtf8(v);
                    valor = texto;
                }
            }
        }
        if (!dado) {
            switch (c.tipo) {
            case schema::Tipo::Texto:
                // The name itself is the value: a column competencia of width 6 would hold
                // "compet". Long names that begin alike can therefore end up with the same text.
                texto = nome.left(c.tamanho);
                valor = texto;
                break;
            case schema::Tipo::Inteiro:
                texto = QStringLiteral("3");
                valor = 3;
                break;
            case schema::Tipo::Data:
                texto = QStringLiteral("01/03/2015");
                valor = QDate(2015, 3, 1);
                break;
            case schema::Tipo::DataHora:
                // The text has no time part because the moment is midnight; the bound value is
                // still a full QDateTime.
                texto = QStringLiteral("01/03/2015");
                valor = QDateTime(QDate(2015, 3, 1), QTime(0, 0));
                break;
            }
        }
        colunas << nome;
        // The column was appended just before, so the size is already its one-based number: the
        // first marker is :p1, matching the i + 1 used when the values are bound.
        marcas << QLatin1Char(':') + QStringLiteral("p%1").arg(colunas.size());
        dados << valor;
        // Only the copy is trimmed. " SAO PAULO " goes to the database with its blanks and is
        // recorded as "SAO PAULO", so comparing a loaded record with it also checks the reader's
        // trimming.
        linha.insert(nome, texto.trimmed());
    }
    // Must pick the same database as the base chosen above, or the insert would name columns of
    // another database's version of the table.
    db::Database &bd = t->grupo == schema::Grupo::Cep ? dm->ibDbCep : historico ? dm->ibDbHistorico : dm->ibDbMain;
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    // Table and column names cannot be bound as parameters, so they are put into the text; the
    // values go through the markers.
    q.setSql(QStringLiteral("insert into %1 (%2) values (%3)")
                 .arg(QLatin1String(tabela), colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    for (qsizetype i = 0; i < dados.size(); ++i)
        q.setValue(QStringLiteral("p%1").arg(i + 1), dados[i]);
    q.exec();
    // Committed row by row, so a read transaction started afterwards sees it.
    tr.commit();
    // The key is the table name exactly as the caller spelled it, and rows stay in the order of
    // insertion. History rows are filed under the same key as registry rows.
    m_linhas[QString::fromLatin1(tabela)] << linha;
    return linha;
}

void CargaTest::estabelecimentoCompleto()
{
    const char *u = kUnidade;
    // Written by a plain statement, so it leaves no entry in m_linhas.
    executa(QStringLiteral("insert into volkhist (competencia) values ('201507')"));
    // The establishment, its maintainer, postal code, municipality,
    // validity row and allocation criterion. The stored UF is not the
    // municipality's: a read replaces it.
    insere("lprax004", {{"unidade_id", u}, {"volk", kVolk}, {"cnpj_mant", "12345678000199"}, {"cod_cep", "01001000"},
                        {"codmungest", "355030"}, {"sigestgest", "XX"}, {"NmUsuarioEmUso", nullptr},
                        {"cd_motivo_desab", ""}, {"nome_fanta", "UBS CENTRO"}, {"st_volkgerado_transmissor", "S"}});
    // Tied to the establishment by cnpj_mant 12345678000199; changing one of the two breaks the
    // pair.
    insere("lprax005", {{"cnpj_mant", "12345678000199"}, {"r_social", " PREFEITURA DE SAO PAULO "}});
    insere("lprax001", {{"cod_cep", "01001000"}, {"uf", "SP"}, {"cod_mun", "355030"}});
    insere("nprax005", {{"cod_mun", "355030"}, {"nome_mun", " SAO PAULO "}, {"uf", "SP"}});
    insere("lprax057", {{"volk", kVolk}, {"competencia", "201507"}, {"status_estab", "1"}, {"cod_mun", "355030"},
                        {"tp_gestao", "M"}});
    insere("nprax097", {{"co_volk", kVolk}, {"co_criterio_lotacao", "2"}});

    // Reference rows (descriptions with blanks: a reader's own query trims).
    insere("nprax004", {{"codatprest", "01"}, {"descricao", " AMBULATORIAL "}});
    insere("nprax003", {{"cod_conven", "02"}, {"descricao", "WUX"}});
    insere("nprax012", {{"cod_prog", "03"}, {"descricao", "PROGRAMA"}, {"tp_prog", "P"}});
    insere("nprax021", {{"cod_instal", "04"}, {"codsubtipo", "005"}, {"descricao", "SALA"}, {"ind_tpinst", "1"}});
    insere("nprax020", {{"codsubtipo", "005"}, {"descricao", "SUBTIPO A"}});
    insere("nprax015", {{"codservico", "005"}, {"descricao", "APOIO"}});
    insere("nprax019", {{"codservico", "006"}, {"descricao", "ESPECIALIZADO"}});
    insere("nprax019", {{"codservico", "007"}, {"descricao", "OUTRO"}});
    // Class 001 is described for service 006 alone. The lprax032 row of service 007 names class
    // 002, for which no description is inserted here.
    insere("nprax018", {{"codclaserv", "001"}, {"codservico", "006"}, {"descricao", "CLASSE"}});
    insere("nprax017", {{"cod_comis", "08"}, {"descricao", "COMISSAO"}});
    insere("nprax023", {{"cod_equip", "09"}, {"descricao", "tomografo"}, {"codtpequip", "1"}});
    insere("nprax025", {{"codtpequip", "1"}, {"descricao", "imagem"}});
    insere("nprax014", {{"codrejeito", "10"}, {"descricao", "RESIDUO"}});
    // The same code three times, told apart by indservcom; the lprax019 rows further down repeat
    // the three values.
    for (const char *ind : {"1", "2", "3"})
        insere("nprax022", {{"codservcom", "11"}, {"indservcom", ind}, {"descricao", "REFERENCIADO"}});
    insere("nprax001", {{"cod_leito", "12"}, {"desc_leito", "CIRURGICO"}});
    insere("nprax028", {{"cod_ind", "006"}, {"cod_atrib", "01"}, {"desc_atrib", "ADULTO"}});
    insere("nprax026", {{"cod_cbo", "225142"}, {"descricao", "MEDICO"}});
    insere("lprax062", {{"volk", "7654321"}, {"nome_fanta", " COOP SAUDE"}});
    insere("nprax087", {{"nu_cnpj_ong", "11222333000144"}, {"no_fantasia_ong", "ONG"}, {"no_razao_social_ong", "ASSOCIACAO"}});
    insere("nprax051", {{"cd_habilitacao", "0004"}, {"ds_habilitacao", "HABILITACAO"}, {"tp_habilitacao", "1"},
                        {"vigencia_ini", "201401"}, {"vigencia_fim", nullptr}});
    insere("nprax052", {{"cd_regra", "0001"}, {"ds_regra", "REGRA"}, {"tp_regra", "1"}, {"vigencia_ini", "201402"}});
    insere("nprax054", {{"cd_gestao", "0002"}, {"ds_gestao", "METAS"}, {"tp_gestao", "2"}, {"vigencia_ini", "201403"}});
    insere("nprax059", {{"cd_integrawux", "8101"}, {"ds_integrawux", "INCENTIVO 81"}, {"tp_integrawux", "1"},
                        {"vigencia_ini", "201404"}});
    insere("nprax059", {{"cd_integrawux", "8201"}, {"ds_integrawux", "INCENTIVO 82"}, {"tp_integrawux", "2"},
                        {"vigencia_ini", "201405"}});
    insere("nprax069", {{"co_adesao", "0003"}, {"ds_adesao", "ADESAO"}, {"tp_adesao", "1"}});
    insere("nprax055", {{"tp_unid_id", "02"}, {"cd_subtipo", "001"}, {"ds_subtipo", "SUBTIPO"}});
    // The municipal habilitations of the managing municipality, and one of
    // another municipality that is not loaded.
    insere("nprax065", {{"cod_mun", "355030"}, {"tp_hab_municipio", "01"}, {"cmpt_inicio", "201501"}, {"cmpt_fim", nullptr}});
    // This range closes at 201412, before the competence 201507 written above, while the row
    // before it has no end.
    insere("nprax065", {{"cod_mun", "355030"}, {"tp_hab_municipio", "02"}, {"cmpt_inicio", "201301"}, {"cmpt_fim", "201412"}});
    insere("nprax065", {{"cod_mun", "330455"}, {"tp_hab_municipio", "01"}});

    // Satellite rows.
    insere("lprax006", {{"unidade_id", u}, {"codatprest", "01"}, {"cod_conven", "02"}});
    insere("lprax007", {{"unidade_id", u}, {"cod_prog", "03"}});
    insere("lprax015", {{"unidade_id", u}, {"cod_instal", "04"}, {"num_leitos", nullptr}});
    insere("lprax009", {{"unidade_id", u}, {"codservico", "005"}});
    // Cod_EndCompl 0 has no lprax056 row, whereas the 1 of the next row finds ANEXO, so the two
    // services cover both cases.
    insere("lprax032", {{"unidade_id", u}, {"codservico", "006"}, {"cod_class", "001"}, {"Cod_EndCompl", "0"}});
    insere("lprax032", {{"unidade_id", u}, {"codservico", "007"}, {"cod_class", "002"}, {"Cod_EndCompl", "1"}});
    insere("lprax056", {{"unidade_id", u}, {"Cod_EndCompl", "1"}, {"identificacao", "ANEXO"}});
    insere("lprax014", {{"unidade_id", u}, {"cod_comis", "08"}});
    insere("lprax020", {{"unidade_id", u}, {"cod_equip", "09"}, {"codtpequip", "1"}});
    insere("lprax008", {{"unidade_id", u}, {"codrejeito", "10"}});
    for (const char *ind : {"1", "2", "3"})
        insere("lprax019", {{"unidade_id", u}, {"codservcom", "11"}, {"indservcom", ind}, {"cod_mun", "355030"}});
    insere("lprax012", {{"unidade_id", u}});
    insere("lprax013", {{"unidade_id", u}});
    insere("lprax027", {{"unidade_id", u}});
    insere("lprax002", {{"unidade_id", u}, {"cod_leito", "12"}, {"codtpleito", "01"}});
    insere("lprax034", {{"unidade_id", u}, {"coop_id", "7654321"}, {"cbo", "225142"}});
    // A residence with its responsible professional and two professionals.
    insere("lprax018", {{"prof_id", "P000000000000001"}, {"nome_prof", "ANA"}, {"cpf_prof", "11111111111"},
                        {"cod_cns", "700000000000001"}, {"no_email", "ana@x"}, {"telefone", "1133334444"}});
    // BRUNO gets no lprax021 row, unlike ANA, and his unnamed columns hold their own names as
    // text.
    insere("lprax018", {{"prof_id", "P000000000000002"}, {"nome_prof", "BRUNO"}, {"cpf_prof", "22222222222"}});
    insere("lprax021", {{"unidade_id", u}, {"prof_id", "P000000000000001"}, {"cod_cbo", "225142"},
                        {"ind_vinc", "010101"}, {"tp_wux_nao_wux", "S"}, {"cg_horaamb", "20"}, {"cghorahosp", "10"},
                        {"cghoraoutr", "8"}});
    insere("lprax039", {{"unidade_id", u}, {"sq_residencia", "1"}, {"nm_referencia", "RESIDENCIA"},
                        {"prof_id", "P000000000000001"}, {"cod_cbo", "225142"}, {"ind_vinc", "010101"},
                        {"tp_wux_nao_wux", "S"}, {"nu_cnpj_ong", "11222333000144"}});
    insere("lprax047", {{"unidade_id", u}, {"sq_residencia", "1"}, {"prof_id", "P000000000000001"},
                        {"cod_cbo", "225142"}, {"ind_vinc", "010101"}, {"tp_wux_nao_wux", "S"}});
    insere("lprax047", {{"unidade_id", u}, {"sq_residencia", "1"}, {"prof_id", "P000000000000002"},
                        {"cod_cbo", "225142"}, {"ind_vinc", "010101"}, {"tp_wux_nao_wux", "S"}});
    // Only the key is given, so the codes in these rows are generated texts or 3 and are not
    // chosen to match the reference rows above.
    for (const char *t : {"lprax082", "lprax083", "lprax084", "lprax085", "lprax086", "lprax087", "lprax066",
                          "lprax058", "lprax073", "lprax079", "lprax078", "lprax080", "lprax081", "lprax065",
                          "lprax091", "lprax092", "lprax069", "lprax098"})
        insere(t, {{"unidade_id", u}});
    insere("lprax053", {{"unidade_id", u}, {"co_integrawux", "8101"}, {"cmpt_inicial", "201503"}, {"cmpt_final", ""}});
    insere("lprax053", {{"unidade_id", u}, {"co_integrawux", "8201"}, {"cmpt_inicial", "201504"}, {"cmpt_final", "201512"}});
    // The end is NULL here and an empty text in the neighbouring rows, so readers meet both forms.
    insere("lprax046", {{"unidade_id", u}, {"co_regra", "0001"}, {"cmpt_inicial", "201503"}, {"cmpt_final", nullptr}});
    insere("lprax051", {{"unidade_id", u}, {"co_gestao", "0002"}, {"cmpt_inicial", "201503"}, {"cmpt_final", ""}});
    insere("lprax072", {{"unidade_id", u}, {"co_adesao", "0003"}, {"cmpt_inicial", "201503"}, {"cmpt_final", ""}});
    insere("lprax045", {{"unidade_id", u}, {"co_habilitacao", "0004"}, {"cmpt_inicial", "201503"}, {"cmpt_final", ""}});
    insere("lprax052", {{"unidade_id", u}, {"tp_unid_id", "02"}, {"cd_subtipo", "001"}});
    // Two teams with members; the first member with four complementary
    // attendances (rows 1, 2 and 4 make its summary).
    for (const char *seq : {"1", "2"})
        insere("lprax037", {{"cod_mun", "355030"}, {"cod_area", "0001"}, {"seq_equipe", seq}, {"unidade_id", u}});
    insere("lprax038", {{"cod_mun", "355030"}, {"cod_area", "0001"}, {"seq_equipe", "1"},
                        {"prof_id", "P000000000000001"}, {"unidade_id", u}});
    insere("lprax038", {{"cod_mun", "355030"}, {"cod_area", "0001"}, {"seq_equipe", "2"},
                        {"prof_id", "P000000000000002"}, {"unidade_id", u}});
    // The four rows repeat the whole key of the first team's member and differ in volk_atendcomp.
    for (const char *v : {"7000001", "7000002", "7000003", "7000004"})
        insere("lprax044", {{"cod_mun", "355030"}, {"cod_area", "0001"}, {"seq_equipe", "1"},
                            {"prof_id", "P000000000000001"}, {"volk_atendcomp", v}});
}
