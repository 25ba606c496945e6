// The movement import: the packet writer driven by the import catalogue,
// the check of an archive before it enters the list, a round trip from a
// municipal manager's export into an empty state installation, archives
// that reach beyond what their sender manages, and a run whose second
// archive fails, put back from the backup.
#include "ImportacaoFixture.h"

// --- The packet writer ---

TEST_F(ImportacaoTest, PacketRowsAreInsertedOrUpdatedByTheirLocalKeyWithTheStationsStatus)
{
    gravaGestor(QStringLiteral("3"), QStringLiteral("355030"));
    referencias();
    estabelecimento(kOk, QStringLiteral("2000001"), QStringLiteral("355030"));
    estabelecimento(kVizinho, QStringLiteral("2000009"), QStringLiteral("355030"), QStringLiteral("POSTO VIZINHO"));
    executa({QStringLiteral("insert into lprax012 (unidade_id, statusmov) values ('%1', '2')").arg(kOk),
             QStringLiteral("insert into lprax012 (unidade_id, statusmov) values ('%1', '2')").arg(kVizinho)});
    conecta();
    QDir().mkpath(trabalho());
    const QList<packet::Field> campos = {Campo("UNIDADE_ID"), Campo("statusmov", 1), Campo("coluna_estranha", 5)};
    const QString arquivo = trabalho() + QStringLiteral("/lprax012.xml");

    struct Caso {
        const char *nome;
        QString chaveDoPacote, forcada;
        QStringList esperado;
    };
    const Caso casos[] = {
        // The peer's row of a key the base holds: updated, and its status is
        // this station's, not the peer's '3'.
        {"existing", kOk, QString(), {kOk + QStringLiteral("|1"), kVizinho + QStringLiteral("|2")}},
        // A forced key (reduced edition) names the row of the update too: the
        // row of the peer's key, another establishment's, stays as it was.
        {"forced", kVizinho, kOk, {kOk + QStringLiteral("|1"), kVizinho + QStringLiteral("|2")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        executa(QStringLiteral("update lprax012 set statusmov = '2'"));
        ASSERT_TRUE(packet::writeFile(arquivo, campos, {{c.chaveDoPacote, QStringLiteral("3"), QStringLiteral("x")}}));
        QString usuario;
        ASSERT_TRUE(dm->IniciaTransacao(usuario));
        EXPECT_TRUE(mov->ImportaPacoteXml(arquivo, c.forcada)) << log().toStdString();
        dm->FinalizaTransacao(true);
        EXPECT_EQ(linhas(QStringLiteral("select unidade_id, statusmov from lprax012 order by unidade_id")), c.esperado);
    }
}

TEST_F(ImportacaoTest, PacketsTheCatalogueCannotWriteFailAndWriteNothing)
{
    gravaGestor(QStringLiteral("3"), QStringLiteral("355030"));
    referencias();
    estabelecimento(kOk, QStringLiteral("2000001"), QStringLiteral("355030"));
    profissional(kProfOk);
    conecta();
    QDir().mkpath(trabalho());
    struct Caso {
        const char *nome, *arquivo;
        QList<packet::Field> campos;
        packet::Row linha;
        const char *contagem;
    };
    const Caso casos[] = {
        // A link packet without tp_wux_nao_wux: the row cannot be bound.
        {"no wux flag", "lprax021.xml",
         {Campo("unidade_id"), Campo("prof_id", 16), Campo("cod_cbo", 6), Campo("ind_vinc", 6)},
         {kOk, kProfOk, QStringLiteral("225125"), QStringLiteral("010101")},
         "lprax021"},
        // A table outside the import catalogue.
        {"unknown table", "lprax999.xml", {Campo("unidade_id")}, {kOk}, "lprax012"},
        // A name that climbs out of the table name.
        {"name with path", "lprax012 x.xml", {Campo("unidade_id")}, {kOk}, "lprax012"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = trabalho() + u'/' + QLatin1String(c.arquivo);
        ASSERT_TRUE(packet::writeFile(arquivo, c.campos, {c.linha}));
        QString usuario;
        ASSERT_TRUE(dm->IniciaTransacao(usuario));
        EXPECT_FALSE(mov->ImportaPacoteXml(arquivo, QString()));
        dm->FinalizaTransacao(true);
        EXPECT_EQ(conta(QLatin1String(c.contagem)), 0);
    }
    EXPECT_TRUE(log().contains(QStringLiteral("lprax021"))) << log().toStdString();
}

// --- The check of an archive before it enters the list ---

TEST_F(ImportacaoTest, ArchivesAreCheckedForVersionStateAddresseeAndTheirText)
{
    const QString bck = exportaParaOEstado();
    estado();
    struct Caso {
        const char *nome;
        std::function<void(QStringList &)> texto;
        int codigo;
    };
    const Caso casos[] = {
        {"as exported", [](QStringList &) {}, 0},
        {"version 3.1.71", [](QStringList &l) { l[6] = QStringLiteral("3.1.71"); }, 0},
        {"version 3.1.25", [](QStringList &l) { l[6] = QStringLiteral("3.1.25"); }, 0},
        {"empty version", [](QStringList &l) { l[6].clear(); }, 0},
        {"version 3.0.10", [](QStringList &l) { l[6] = QStringLiteral("3.0.10"); }, 5},
        {"another state", [](QStringList &l) { l[3] = QStringLiteral("RJ"); }, 35},
        {"another state to M", [](QStringList &l) { l[3] = QStringLiteral("RJ"); l[1] = QStringLiteral("M"); }, 35},
        {"to a municipal manager", [](QStringList &l) { l[1] = QStringLiteral("3"); }, 9},
        {"to the federal level", [](QStringList &l) { l[1] = QStringLiteral("6"); }, 0},
        {"to a municipality", [](QStringList &l) { l[1] = QStringLiteral("M"); }, 0},
        {"eight lines", [](QStringList &l) { l.removeLast(); }, 8},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arq = altera(bck, [&](const QString &p) { mudaTexto(p, c.texto); });
        TArquivoImportacao a;
        a.Arquivo = arq;
        int codigo = -1;
        EXPECT_EQ(mov->ValidaArquivoImportacao(a, codigo), c.codigo == 0);
        EXPECT_EQ(codigo, c.codigo);
        if (c.codigo != 8) {
            EXPECT_EQ(a.Origem, QStringLiteral("3"));
        }
    }
    QString texto;
    TdmMov::MensagemErroImportacao(26, texto);
    EXPECT_EQ(texto, QStringLiteral("Erro ao processar arquivo de exportação"));
    TdmMov::MensagemErroImportacao(33, texto);
    EXPECT_EQ(texto, QStringLiteral("Erro ao importar Municípios Atendidos - Equipe Fluvial "));
}

// --- Round trip ---

TEST_F(ImportacaoTest, AnExportImportedIntoAnEmptyStateBaseGivesTheSameRows)
{
    const QString bck = exportaParaOEstado();
    estado();
    EXPECT_EQ(importa(bck), 0) << log().toStdString();
    // What the municipality sent: both establishments, the link, the team.
    QStringList esperado;
    for (const QString &l : std::as_const(m_origem))
        if (!l.startsWith(u"lprax035:") && !l.contains(QStringLiteral("3550302999999")))
            esperado << l;
    QStringList obtido;
    for (const QString &l : dumps())
        if (!l.startsWith(u"lprax035:"))
            obtido << l;
    EXPECT_EQ(obtido, esperado);
    // Everything it brought waits for a check of this station.
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id, statusmov from lprax004 order by unidade_id")),
              (QStringList{kOk + QStringLiteral("|1"), kDesativado + QStringLiteral("|2")}));
    EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax018")), QStringLiteral("1"));
    EXPECT_EQ(conta(QStringLiteral("lprax004 where dt_validacao is null")), 0);
}

// --- Archives that reach beyond their sender ---

TEST_F(ImportacaoTest, ArchivesReachingBeyondTheirSenderAreRefusedAndChangeNothing)
{
    const QString bck = exportaParaOEstado();
    // The state base already holds the municipality's establishment, one of
    // a neighbouring municipality and its link.
    estabelecimento(kOk, QStringLiteral("2000001"), QStringLiteral("355030"), QStringLiteral("ANTIGO"));
    estabelecimento(kVizinho, QStringLiteral("2000009"), QStringLiteral("355040"), QStringLiteral("VIZINHO"));
    profissional(kProfOk);
    estado(true);
    executa({QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, statusmov) "
                            "values ('%1', '%2', '225125', '010101', 'P', '2')")
                 .arg(kVizinho, kProfOk),
             QStringLiteral("insert into lprax012 (unidade_id, statusmov) values ('%1', '2')").arg(kVizinho)});
    // The maintainer of the municipality's establishment.
    executa(QStringLiteral("insert into lprax005 (cnpj_mant, r_social) values ('12345678000199', 'MANTENEDORA LOCAL')"));
    // A professional of the neighbour alone.
    profissional(kProfVizinho, QStringLiteral("JOSE VIZINHO"));
    vinculo(kVizinho, kProfVizinho);
    // The restore marks every active establishment for a new check, as any
    // restore of a backup does: statusmov aside, nothing may differ.
    const QStringList semStatus = {QStringLiteral("statusmov")};
    const QStringList antes = dumps(semStatus);

    struct Caso {
        const char *nome;
        std::function<void(const QString &)> muda;
        int codigo;
        const char *modo = "E";
    };
    // The neighbour's professional renamed in the archive's professionals.
    const auto renomeiaVizinho = [](const QString &p) {
        mudaPacote(p, "lprax018", [](packet::Packet &k) {
            k.rows.append(k.rows.at(0));
            defineCampo(k, int(k.rows.size()) - 1, "prof_id", kProfVizinho);
            defineCampo(k, int(k.rows.size()) - 1, "cpf_prof", kProfVizinho.left(11));
            defineCampo(k, int(k.rows.size()) - 1, "nome_prof", QStringLiteral("NOME HOSTIL"));
        });
    };
    // A journal entry of an establishment, not to be applied here.
    const auto journal = [](const char *volk, const char *codMun, const char *status) {
        return [=](const QString &p) {
            mudaPacote(p, "lprax035", [=](packet::Packet &k) {
                defineCampo(k, 0, "comp_chv1", QLatin1String(volk));
                defineCampo(k, 0, "unidade_id", QString());
                defineCampo(k, 0, "cod_mun", QLatin1String(codMun));
                defineCampo(k, 0, "status", QLatin1String(status));
            });
        };
    };
    const Caso casos[] = {
        {"neighbour's key under its own registry number",
         [](const QString &p) {
             mudaPacote(p, "lprax004", [](packet::Packet &k) {
                 for (int i = 0; i < k.rows.size(); ++i)
                     if (k.rows.at(i).at(k.fieldIndex(QStringLiteral("unidade_id"))).toString() == kOk)
                         defineCampo(k, i, "unidade_id", kVizinho);
             });
             mudaPacote(p, "lprax021", [](packet::Packet &k) { defineCampo(k, 0, "unidade_id", kVizinho); });
         },
         17, "P"},
        {"maintainer that cannot be written",
         [](const QString &p) {
             mudaPacote(p, "lprax004", [](packet::Packet &k) {
                 for (int i = 0; i < k.rows.size(); ++i)
                     defineCampo(k, i, "cnpj_mant", QStringLiteral("12345678000199"));
             });
             ASSERT_TRUE(packet::writeFile(p + QStringLiteral("lprax005.xml"), {Campo("cnpj_mant", 14), Campo("r_social", 90)},
                                           {{QStringLiteral("12345678000199"), QString(90, u'M')}}));
         },
         14},
        {"journal entry of a neighbour", journal("2000009", "355040", "1"), 26},
        {"journal entry of another municipality's establishment", journal("2999999", "355040", "2"), 26},
        {"journal entry without a municipality", journal("2999999", "", "2"), 26},
        {"consultation of another manager",
         [](const QString &p) {
             ASSERT_TRUE(packet::writeFile(p + QStringLiteral("tprax002.xml"),
                                           {Campo("cod_mun_gestor", 7), Campo("volk_consulta", 7), Campo("comp_consulta", 6),
                                            Campo("dt_hr_consulta", 19), Campo("nu_versao", 10), Campo("usuario", 12)},
                                           {{QStringLiteral("355040"), QStringLiteral("2000009"), QStringLiteral("202611"),
                                             QStringLiteral("20/11/2026 10:00:00"), QStringLiteral("3.1.70"),
                                             QStringLiteral("ANA")}}));
         },
         41},
        {"professional named by an ended link",
         [&](const QString &p) {
             renomeiaVizinho(p);
             mudaPacote(p, "lprax068", [](packet::Packet &k) {
                 packet::Row r(k.fields.size());
                 k.rows.append(r);
                 defineCampo(k, int(k.rows.size()) - 1, "unidade_id", kOk);
                 defineCampo(k, int(k.rows.size()) - 1, "prof_id", kProfVizinho);
             });
         },
         11, "P"},
        {"professional named by a member of another team",
         [&](const QString &p) {
             renomeiaVizinho(p);
             mudaPacote(p, "lprax038", [](packet::Packet &k) {
                 k.rows.append(k.rows.at(0));
                 defineCampo(k, int(k.rows.size()) - 1, "cod_mun", QStringLiteral("355040"));
                 defineCampo(k, int(k.rows.size()) - 1, "seq_equipe", QStringLiteral("9"));
                 defineCampo(k, int(k.rows.size()) - 1, "unidade_id", kVizinho);
                 defineCampo(k, int(k.rows.size()) - 1, "prof_id", kProfVizinho);
             });
         },
         11, "P"},
        {"establishment of another municipality",
         [](const QString &p) { mudaPacote(p, "lprax004", [](packet::Packet &k) { defineCampo(k, 0, "codmungest", QStringLiteral("355040")); }); },
         17},
        {"establishment taking over a neighbour's registry number",
         [](const QString &p) { mudaPacote(p, "lprax004", [](packet::Packet &k) { defineCampo(k, 0, "volk", QStringLiteral("2000009")); }); },
         17},
        {"link of an establishment outside its sender's management, addressed to establishments",
         [](const QString &p) {
             mudaTexto(p, [](QStringList &l) { l[1] = QStringLiteral("E"); });
             mudaPacote(p, "lprax021", [](packet::Packet &k) { defineCampo(k, 0, "unidade_id", kVizinho); });
         },
         12},
        {"satellite row of another establishment",
         [](const QString &p) {
             ASSERT_TRUE(packet::writeFile(p + QStringLiteral("lprax012.xml"), {Campo("unidade_id"), Campo("statusmov", 1)},
                                           {{kVizinho, QStringLiteral("9")}}));
         },
         7},
        {"team of another establishment",
         [](const QString &p) { mudaPacote(p, "lprax037", [](packet::Packet &k) { defineCampo(k, 0, "unidade_id", kVizinho); }); },
         24},
        {"deletion of a neighbour",
         [](const QString &p) {
             mudaPacote(p, "lprax035", [](packet::Packet &k) {
                 defineCampo(k, 0, "comp_chv1", QStringLiteral("2000009"));
                 const int i = k.fieldIndex(QStringLiteral("dt_excl"));
                 if (i >= 0)
                     k.rows[0][i] = QDateTime(QDate(2030, 1, 1), QTime(0, 0));
             });
         },
         6},
        {"truncated archive", {}, 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QString arq;
        if (c.muda) {
            arq = altera(bck, c.muda);
        } else {
            arq = pasta() + QStringLiteral("alterados/") + QFileInfo(bck).fileName();
            QDir().mkpath(pasta() + QStringLiteral("alterados"));
            QFile::remove(arq);
            QFile::copy(bck, arq);
            QFile f(arq);
            f.resize(f.size() / 2);
        }
        TArquivoImportacao a;
        a.Arquivo = arq;
        int codigo = -1;
        // Added to the list as the dialog would, whatever the check said,
        // so that the run itself meets the archive.
        mov->ValidaArquivoImportacao(a, codigo);
        QDateTime quando;
        codigo = mov->ImportaMovimento(nullptr, nullptr, quando, {a}, QLatin1String(c.modo), nullptr);
        EXPECT_EQ(codigo, c.codigo) << log().toStdString();
        EXPECT_TRUE(mov->ErroRestauracao().isEmpty()) << mov->ErroRestauracao().toStdString();
        EXPECT_EQ(dumps(semStatus), antes);
    }
}

// A link of an establishment that this base holds under the sender's
// management but that the archive did not bring: an archive addressed to
// establishments, municipalities or groups writes it; one addressed to a
// manager passes it over and still counts it.
TEST_F(ImportacaoTest, ALinkOfAnEstablishmentTheArchiveDidNotBringGoesByTheArchivesAddressee)
{
    const QString bck = exportaParaOEstado();
    const QString outro = QStringLiteral("3550302000007");
    struct Caso {
        const char *destino;
        int escritos;
    };
    const Caso casos[] = {{"1", 0}, {"E", 1}, {"M", 1}, {"G", 1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.destino);
        desliga();
        m_pasta.copyDatabases(QStringLiteral(ZARVO_BINARY_DIR "/templates/"));
        estabelecimento(outro, QStringLiteral("2000007"), QStringLiteral("355030"), QStringLiteral("POSTO NORTE"));
        estado();
        const QString arq = altera(bck, [&](const QString &p) {
            mudaTexto(p, [&](QStringList &l) { l[1] = QLatin1String(c.destino); });
            mudaPacote(p, "lprax021", [&](packet::Packet &k) {
                k.rows.append(k.rows.at(0));
                defineCampo(k, int(k.rows.size()) - 1, "unidade_id", outro);
            });
        });
        TArquivoImportacao a;
        a.Arquivo = arq;
        int codigo = -1;
        ASSERT_TRUE(mov->ValidaArquivoImportacao(a, codigo)) << codigo;
        int e = 0, p = 0, v = 0, t = 0;
        EXPECT_EQ(mov->ImportaArquivoMovimento(nullptr, nullptr, a, QStringLiteral("E"), e, p, v, t), 0)
            << log().toStdString();
        EXPECT_EQ(v, 2);
        QStringList esperados{kOk + u'|' + kProfOk};
        if (c.escritos)
            esperados << outro + u'|' + kProfOk;
        EXPECT_EQ(linhas(QStringLiteral("select unidade_id, prof_id from lprax021 order by unidade_id")), esperados);
    }
}

TEST_F(ImportacaoTest, JournalRowsOfOtherTablesAndUnknownPacketsDeleteAndWriteNothing)
{
    const QString bck = exportaParaOEstado();
    estabelecimento(kVizinho, QStringLiteral("2000009"), QStringLiteral("355040"), QStringLiteral("VIZINHO"));
    estado();
    const QString arq = altera(bck, [](const QString &p) {
        // A deletion of a link whose first key part is a local volk, an
        // extra packet of a table no step writes, and a column nobody knows.
        mudaPacote(p, "lprax035", [](packet::Packet &k) {
            defineCampo(k, 0, "no_tabela", QStringLiteral("lprax021"));
            defineCampo(k, 0, "comp_chv1", QStringLiteral("2000009"));
        });
        ASSERT_TRUE(packet::writeFile(p + QStringLiteral("nprax005.xml"), {Campo("cod_mun", 6), Campo("nome_mun", 60)},
                                      {{QStringLiteral("999999"), QStringLiteral("INVENTADO")}}));
        mudaPacote(p, "lprax037", [](packet::Packet &k) {
            k.fields.append(Campo("coluna_estranha", 5));
            for (packet::Row &r : k.rows)
                r.append(QStringLiteral("x"));
        });
    });
    EXPECT_EQ(importa(arq), 0) << log().toStdString();
    EXPECT_EQ(conta(QStringLiteral("lprax004 where unidade_id = '%1'").arg(kVizinho)), 1);
    EXPECT_EQ(conta(QStringLiteral("nprax005 where cod_mun = '999999'")), 0);
    EXPECT_EQ(conta(QStringLiteral("lprax037")), 1);
    EXPECT_EQ(conta(QStringLiteral("lprax004")), 3);
}

TEST_F(ImportacaoTest, BanksAgenciesAndConsultationsComeOnlyAsTheArchivesOwnRowsNeedThem)
{
    const QString bck = exportaParaOEstado();
    estado();
    const QString arq = altera(bck, [](const QString &p) {
        // The sender sends every bank and agency it holds; its
        // establishment's account names one of each.
        const QDateTime quando = kDataAtu;
        ASSERT_TRUE(packet::writeFile(p + QStringLiteral("lprax023.xml"),
                                      {Campo("cod_banco", 3), Campo("descricao", 60), CampoDataHora("data_atu")},
                                      {{QStringLiteral("001"), QStringLiteral("BANCO DO ESTADO"), quando},
                                       {QStringLiteral("999"), QStringLiteral("BANCO INVENTADO"), quando}}));
        ASSERT_TRUE(packet::writeFile(p + QStringLiteral("lprax024.xml"),
                                      {Campo("cod_banco", 3), Campo("num_agen", 5), Campo("nome_agenc", 20), Campo("uf_agenc", 2),
                                       CampoDataHora("data_atu")},
                                      {{QStringLiteral("001"), QStringLiteral("1234"), QStringLiteral("CENTRO"), QStringLiteral("SP"), quando},
                                       {QStringLiteral("001"), QStringLiteral("9999"), QStringLiteral("OUTRA"), QStringLiteral("SP"), quando},
                                       {QStringLiteral("999"), QStringLiteral("0001"), QStringLiteral("INVENTADA"), QStringLiteral("SP"),
                                        quando}}));
        ASSERT_TRUE(packet::writeFile(p + QStringLiteral("lprax058.xml"),
                                      {Campo("unidade_id"), Campo("cod_banco", 3), Campo("num_agenc", 5), Campo("conta_cc", 14)},
                                      {{kOk, QStringLiteral("001"), QStringLiteral("1234"), QStringLiteral("55555")}}));
        ASSERT_TRUE(packet::writeFile(p + QStringLiteral("tprax002.xml"),
                                      {Campo("cod_mun_gestor", 7), Campo("volk_consulta", 7), Campo("comp_consulta", 6),
                                       Campo("dt_hr_consulta", 19), Campo("nu_versao", 10), Campo("usuario", 12)},
                                      {{QStringLiteral("355030"), QStringLiteral("2000001"), QStringLiteral("202611"),
                                        QStringLiteral("20/11/2026 10:00:00"), QStringLiteral("3.1.70"), QStringLiteral("ANA")}}));
    });
    EXPECT_EQ(importa(arq), 0) << log().toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select cod_banco from lprax023 order by cod_banco")), QStringList{QStringLiteral("001")});
    EXPECT_EQ(linhas(QStringLiteral("select cod_banco, num_agen from lprax024 order by cod_banco, num_agen")),
              QStringList{QStringLiteral("001|1234")});
    EXPECT_EQ(linhas(QStringLiteral("select cod_banco, num_agenc, conta_cc from lprax058")),
              QStringList{QStringLiteral("001|1234|55555")});
    EXPECT_EQ(linhas(QStringLiteral("select cod_mun_gestor, volk_consulta from tprax002")),
              QStringList{QStringLiteral("355030|2000001")});
}

TEST_F(ImportacaoTest, StoredFoldersOfAnArchiveLandInsideTheWorkFolder)
{
    const QString bck = exportaParaOEstado();
    estado();
    // The writer stores each file under its full path: an archive packed
    // from a folder elsewhere names that folder.
    const QString arq = altera(bck, [](const QString &) {});
    TArquivoImportacao a;
    a.Arquivo = arq;
    int codigo = -1;
    ASSERT_TRUE(mov->ValidaArquivoImportacao(a, codigo));
    const QStringList dentro = QDir(trabalho()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_TRUE(dentro.contains(QStringLiteral("lprax004.xml")));
    for (const QString &n : dentro)
        EXPECT_FALSE(QFileInfo(trabalho() + u'/' + n).isDir()) << n.toStdString();
}

// --- A run over several archives ---

TEST_F(ImportacaoTest, ASecondArchiveThatFailsPutsTheWholeRunBack)
{
    const QString bck = exportaParaOEstado();
    estado(true);
    const QStringList semStatus = {QStringLiteral("statusmov")};
    const QStringList antes = dumps(semStatus);
    const QString primeiro = altera(bck, [](const QString &) {}, QStringLiteral("A") + QFileInfo(bck).fileName());
    // The second one's link names a CBO the base does not know.
    const QString segundo = altera(bck, [](const QString &p) {
        mudaPacote(p, "lprax021", [](packet::Packet &k) { defineCampo(k, 0, "cod_cbo", QStringLiteral("999999")); });
    }, QStringLiteral("B") + QFileInfo(bck).fileName());
    const QString terceiro = altera(bck, [](const QString &) {}, QStringLiteral("C") + QFileInfo(bck).fileName());
    TListaArquivos lista;
    for (const QString &arq : {primeiro, segundo, terceiro}) {
        TArquivoImportacao a;
        a.Arquivo = arq.toUpper() == arq ? arq : arq;
        int codigo = -1;
        ASSERT_TRUE(mov->ValidaArquivoImportacao(a, codigo)) << codigo;
        lista << a;
    }
    QList<int> marcados;
    QDateTime quando;
    const int codigo = mov->ImportaMovimento(nullptr, nullptr, quando, lista, QStringLiteral("E"), nullptr,
                                             [&](int i) { marcados << i; });
    EXPECT_EQ(codigo, 12) << log().toStdString();
    EXPECT_EQ(marcados, (QList<int>{0, 1}));
    EXPECT_TRUE(mov->ErroRestauracao().isEmpty()) << mov->ErroRestauracao().toStdString();
    // Put back whole, the base needs its backup no more: that copy of the
    // registry (names, CPFs) does not stay lying in the backup folder.
    EXPECT_FALSE(QFileInfo::exists(mov->ArquivoBackup()));
    // The base is as it was: the first archive's rows and the run's log row
    // went with the restore.
    EXPECT_EQ(dumps(semStatus), antes);
    EXPECT_EQ(conta(QStringLiteral("lprax093")), 0);
}

TEST_F(ImportacaoTest, ARunOfOneGoodArchiveLogsItAndDropsTheBackup)
{
    const QString bck = exportaParaOEstado();
    estado(true);
    TArquivoImportacao a;
    a.Arquivo = bck;
    int codigo = -1;
    ASSERT_TRUE(mov->ValidaArquivoImportacao(a, codigo));
    QDateTime quando;
    EXPECT_EQ(mov->ImportaMovimento(nullptr, nullptr, quando, {a}, QStringLiteral("E"), nullptr), 0) << log().toStdString();
    EXPECT_FALSE(QFileInfo::exists(mov->ArquivoBackup()));
    EXPECT_EQ(linhas(QStringLiteral("select tp_importacao, indgestor, cod_mun_gestor, usuario from lprax093")),
              QStringList{QStringLiteral("E|1|350000|ANA")});
    EXPECT_EQ(linhas(QStringLiteral("select sequencia, nm_arquivo_imp, gestor_origem, qtde_estab, qtde_prof, "
                                    "qtde_vinc_prof, qtde_equipes from lprax094")),
              QStringList{QStringLiteral("1|") + QFileInfo(bck).fileName() + QStringLiteral("|3|2|1|1|1")});
}


// --- History synchronisation after an import ---

TEST_F(ImportacaoTest, AnEmptyHistoryIsFilledOnceAndARerunCopiesOnlyWhatIsMissing)
{
    const QString bck = exportaParaOEstado();
    estado();
    ASSERT_EQ(importa(bck), 0) << log().toStdString();
    ASSERT_TRUE(hist->HistoricoNecessario());
    ASSERT_TRUE(hist->SincronizaHistorico(nullptr, nullptr)) << log().toStdString();
    EXPECT_FALSE(hist->HistoricoNecessario());
    EXPECT_EQ(conta(QStringLiteral("nprax005"), true), conta(QStringLiteral("nprax005")));
    // Every registry row as an open version of the open competence.
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id, cmpt_ini, cmpt_fim from lprax004 order by unidade_id"), true),
              (QStringList{kOk + QStringLiteral("|202612|999912"), kDesativado + QStringLiteral("|202612|999912")}));
    EXPECT_EQ(conta(QStringLiteral("lprax018"), true), 1);
    EXPECT_EQ(conta(QStringLiteral("lprax021 where cmpt_fim = '999912'"), true), 1);

    // A run that failed after the municipalities: only the CBOs are copied
    // again, and no version is written twice.
    executa(QStringLiteral("delete from nprax026"), true);
    ASSERT_TRUE(hist->SincronizaHistorico(nullptr, nullptr)) << log().toStdString();
    EXPECT_EQ(conta(QStringLiteral("nprax026"), true), conta(QStringLiteral("nprax026")));
    EXPECT_EQ(conta(QStringLiteral("lprax004"), true), 2);
}
