// The establishment rules of the specialised services and of the type-50
// establishment, over the fixture establishment.
#include "RegrasServicosFixture.h"

#include "uRegras.h"

namespace {

// One row of the table test below. A case starts from an unchanged fixture, applies its own change
// and compares the whole list of rows raised, so an unexpected extra row fails it just as a
// lacking one does.
struct CasoServico {
    const char *nome;
    // Takes the facts as well as the record, because some rules look at facts that no field of the
    // establishment sets here, such as TipoSubtipo or the PossuiHab flags.
    std::function<void(TEstabelecimento &, TFatosEstab &)> muda;
    // Rows as "code|identification", in the order in which the rules raise them and with repeats
    // kept; an empty list means that the case must pass without a row.
    QStringList esperado;
};

// Rows about the establishment as a whole (0458, 1045, 0172) are identified by this name instead
// of by a service, so it has to agree with the name that the fixture's record carries.
const QString kNome = QStringLiteral("HOSPITAL MUNICIPAL SAO JOSE");

// Joins both parts with a bar, the form in which the raised rows are compared: id("0458", kNome)
// gives "0458|HOSPITAL MUNICIPAL SAO JOSE".
QString id(const char *codigo, const QString &identifica)
{
    return QLatin1String(codigo) + u'|' + identifica;
}

// For the rules that identify their row by service and classification: sc("0441", "145", "001")
// gives "0441|SERV:145 CLASS:001".
QString sc(const char *codigo, const char *servico, const char *classe)
{
    return QLatin1String(codigo) + QStringLiteral("|SERV:") + QLatin1String(servico) + QStringLiteral(" CLASS:")
        + QLatin1String(classe);
}

// For the rules that identify their row by the service alone: st("0393", "145") gives
// "0393|145-SERVICO". Two rows of one service therefore look the same and can only be told apart
// by their number.
QString st(const char *codigo, const char *servico)
{
    return id(codigo, QLatin1String(servico) + QStringLiteral("-SERVICO"));
}

// Characteristic 2 marks the service as given by someone else, and the document says by whom.
// Whether it counts as valid depends on the lprax061 and lprax057 rows that the test has inserted.
TSrvEspecializado terceiro(const char *servico, const char *classe, const char *documento)
{
    TSrvEspecializado s = RegrasServicosTest::servico(servico, classe, "2");
    s.cnpjcpf = QLatin1String(documento);
    return s;
}

// The attendance flag is emptied together with the characteristic. A row that keeps d_amb but has
// no characteristic raises 0004, as a case of the table shows, and that would hide what these
// cases are after.
TSrvEspecializado semCaracteristica(const char *servico, const char *classe)
{
    TSrvEspecializado s = RegrasServicosTest::servico(servico, classe, "");
    s.d_amb.clear();
    return s;
}

// Moves the attendance from d_amb to d_ambwux and keeps the default characteristic. Several rules
// treat the two flags differently: 125/001 raises 0155 with d_amb and nothing with d_ambwux.
TSrvEspecializado somenteAmbulatorialWux(const char *servico, const char *classe)
{
    TSrvEspecializado s = RegrasServicosTest::servico(servico, classe);
    s.d_amb.clear();
    s.d_ambwux = QStringLiteral("1");
    return s;
}

// Builds the change for cases that only need a list of services; the facts stay at their defaults.
auto com(std::initializer_list<TSrvEspecializado> servicos)
{
    // The list is copied before the lambda captures it. An initializer_list does not own its
    // elements, and they would be gone by the time the loop calls the lambda.
    QList<TSrvEspecializado> lista(servicos);
    return [lista](TEstabelecimento &e, TFatosEstab &) { e.ServicosEspecializados = lista; };
}

} // namespace

TEST_F(RegrasServicosTest, EveryRuleOfTheSpecialisedServicesRaisesItsRows)
{
    // The third parties that the cases name as valid.
    executa(QStringList{
        QStringLiteral("insert into lprax061 (cod_mun, volk, cod_caract, codservico, cod_class) values "
                       "('355030', '1234560', '2', '112', '001')"),
        QStringLiteral("insert into lprax061 (cod_mun, volk, cod_caract, codservico, cod_class) values "
                       "('355030', '1234560', '2', '145', '001')"),
        QStringLiteral("insert into lprax057 (volk, cod_mun, competencia, status_estab) values "
                       "('1234560', '355030', '201509', '1')"),
    });
    // Only the record and the facts change from case to case. The rows inserted above stay in
    // place for the whole table, so a third party 1234560 is listed for 112/001 and 145/001 and
    // active in 201509 in all of them.
    const QList<CasoServico> casos = {
        {"a clean own service", com({servico("145", "001")}), {}},
        {"an unknown complementary address", [](TEstabelecimento &e, TFatosEstab &) {
             // Nothing in this test inserts an address 001 for the establishment, so the look-up
             // finds none.
             TSrvEspecializado s = servico("145", "001");
             s.Cod_EndCompl = QStringLiteral("001");
             e.ServicosEspecializados = {s};
         }, {st("0393", "145")}},
        {"no complementary address", [](TEstabelecimento &e, TFatosEstab &) {
             TSrvEspecializado s = servico("145", "001");
             // 999 stands for having no complementary address, so it raises no 0393 although no
             // such address was inserted.
             s.Cod_EndCompl = QStringLiteral("999");
             e.ServicosEspecializados = {s};
         }, {}},
        {"115/003 outside a general hospital", [](TEstabelecimento &e, TFatosEstab &) {
             e.tp_unid_id = QStringLiteral("07");
             e.ServicosEspecializados = {servico("115", "003")};
         }, {st("0903", "115")}},
        {"115/003 of sub-type 07001", [](TEstabelecimento &e, TFatosEstab &f) {
             e.tp_unid_id = QStringLiteral("07");
             // The type is still 07, as in the case before; the sub-type fact alone lifts 0903. It
             // is set by hand because the case passes its facts in ready-made.
             f.TipoSubtipo = QStringLiteral("07001");
             e.ServicosEspecializados = {servico("115", "003")};
         }, {}},
        {"classifications to be removed", com({servico("135", "006"), servico("156", "001"), servico("108", "002"),
                                               servico("156", "002")}),
         {sc("0979", "135", "006"), sc("0980", "156", "001"), sc("1032", "108", "002"), sc("0981", "156", "002")}},
        {"the establishment as its own third party, not listed", [](TEstabelecimento &e, TFatosEstab &) {
             // The service keeps its default characteristic and only the document changes, so
             // three rules meet on one row: 0459 for naming itself, 0462 for an own service with
             // this document, and 0441 because the number is not listed for 145/001.
             TSrvEspecializado s = servico("145", "001");
             s.cnpjcpf = e.volk;
             e.ServicosEspecializados = {s};
         }, {st("0459", "145"), st("0462", "145"), sc("0441", "145", "001")}},
        {"an own service naming no one", [](TEstabelecimento &e, TFatosEstab &) {
             TSrvEspecializado s = servico("145", "001");
             // An empty document brings 0462 alone; neither the listing rule 0441 nor the document
             // checks 0040 and 0041 add a row.
             s.cnpjcpf.clear();
             e.ServicosEspecializados = {s};
         }, {st("0462", "145")}},
        {"an own service not informed, without a second row", [](TEstabelecimento &e, TFatosEstab &) {
             TSrvEspecializado s = servico("145", "001");
             // A single row with this text is still refused. The next test holds the counterpart,
             // where two such rows of the same service and classification raise nothing.
             s.cnpjcpf = QStringLiteral("NÃO INFORMADO");
             e.ServicosEspecializados = {s};
         }, {st("0462", "145")}},
        {"an own service with a listed registry number", [](TEstabelecimento &e, TFatosEstab &) {
             TSrvEspecializado s = servico("145", "001");
             // The number is listed for 145/001, which keeps 0441 away, but that does not excuse
             // an own service from 0462.
             s.cnpjcpf = QStringLiteral("1234560");
             e.ServicosEspecializados = {s};
         }, {st("0462", "145")}},
        {"a third party of 9 characters", com({terceiro("145", "001", "123456789")}),
         {st("0159", "145"), st("0390", "145"), st("0041", "145")}},
        {"a valid third party listed and active", com({terceiro("145", "001", "1234560")}), {}},
        {"a third party not active in the competence", [](TEstabelecimento &e, TFatosEstab &) {
             // This number passes the document checks, so neither 0040 nor 0041 appears and only
             // the rows for not being listed (0441) and not being active (0390) are left.
             TSrvEspecializado s = terceiro("145", "001", "2688573");
             // Gives the establishment a different number from the document, so that the case is
             // about a real third party and not about an establishment naming itself.
             e.volk = QStringLiteral("9999999");
             e.ServicosEspecializados = {s};
         }, {sc("0441", "145", "001"), st("0390", "145")}},
        {"a third party with an invalid CNPJ", com({terceiro("145", "001", "11111111111112")}),
         {st("0159", "145"), st("0390", "145"), st("0040", "145")}},
        {"a third party with an invalid CPF", com({terceiro("145", "001", "12345678900")}),
         {st("0159", "145"), st("0390", "145"), st("0040", "145")}},
        {"a third party with a wrong check digit", com({terceiro("145", "001", "1234562")}),
         {sc("0441", "145", "001"), st("0390", "145"), st("0041", "145")}},
        {"an outsourced service that must be own", com({terceiro("112", "001", "1234560")}), {st("0038", "112")}},
        {"services that only the establishment gives", com({semCaracteristica("104", "004"),
                                                            semCaracteristica("104", "005")}),
         {st("0023", "104"), st("0023", "104")}},
        {"service 101 not own", com({semCaracteristica("101", "001")}),
         {st("0345", "101"), st("0346", "101"), st("0022", "101")}},
        {"service 141 not own", com({semCaracteristica("141", "001")}), {st("0352", "141"), st("0024", "141")}},
        {"service 102 not own", com({semCaracteristica("102", "001")}),
         {st("0347", "102"), st("0348", "102"), st("0021", "102")}},
        {"service 125 not own", com({semCaracteristica("125", "003")}), {st("0026", "125")}},
        {"two service-147 rows and one not own", com({somenteAmbulatorialWux("147", "001"),
                                                     semCaracteristica("147", "002")}),
         {st("0391", "147"), st("0349", "147"), st("0350", "147")}},
        {"not public outpatient only", com({servico("125", "001"), servico("101", "001"), servico("115", "001"),
                                            servico("102", "001"), servico("147", "001"), servico("125", "005"),
                                            servico("125", "004")}),
         {st("0155", "125"), st("0346", "101"), st("0358", "115"), st("0348", "102"), st("0350", "147"),
          st("0338", "125"), st("0336", "125")}},
        {"public outpatient only", com({somenteAmbulatorialWux("125", "001"), somenteAmbulatorialWux("101", "001"),
                                        somenteAmbulatorialWux("125", "004")}), {}},
        {"a sub-type of type 72", [](TEstabelecimento &e, TFatosEstab &f) {
             // Two services are present but a single 0458 is expected: the rule speaks once for
             // the establishment, not once for a service.
             f.TipoSubtipo = QStringLiteral("72003");
             e.ServicosEspecializados = {servico("145", "001"), somenteAmbulatorialWux("145", "001")};
         }, {id("0458", kNome)}},
        {"three service-100 rows", com({servico("100", "001"), servico("100", "001"), servico("100", "001")}),
         {st("0266", "100"), st("0266", "100")}},
        {"service 103 and the accreditations of other classifications", [](TEstabelecimento &e, TFatosEstab &f) {
             // With classification 001 none of the seven accreditations is matched, and seven rows
             // come out. Their order is that of the checks and not that of the codes: 0797 and
             // 0798 come last.
             f.PossuiHab2704 = f.PossuiHab2705 = f.PossuiHab2706 = f.PossuiHab2707 = true;
             f.PossuiHab2708 = f.PossuiHab2709 = f.PossuiHab2710 = true;
             e.ServicosEspecializados = {servico("103", "001")};
         }, {st("0792", "103"), st("0807", "103"), st("0808", "103"), st("0809", "103"), st("0810", "103"),
             st("0797", "103"), st("0798", "103")}},
        {"service 103/003 under accreditations 2704 and 2705", [](TEstabelecimento &e, TFatosEstab &f) {
             // With classification 003 the two flags leave only 0792, so one accreditation accepts
             // this classification and the other still asks for something else.
             f.PossuiHab2704 = f.PossuiHab2705 = true;
             e.ServicosEspecializados = {servico("103", "003")};
         }, {st("0792", "103")}},
        {"125/002 given in any way", com({servico("125", "002")}), {st("0143", "125")}},
        {"no classification", com({servico("145", "")}), {st("0001", "145")}},
        {"an unknown classification", com({servico("145", "099")}), {st("0003", "145")}},
        {"attendance without characteristic", [](TEstabelecimento &e, TFatosEstab &) {
             // Only the characteristic is empty here and d_amb stays as the fixture's helper sets
             // it, which is the difference from semCaracteristica.
             e.ServicosEspecializados = {servico("145", "001", "")};
         }, {st("0004", "145")}},
        {"dialysis without its data", com({servico("130", "001")}), {st("0027", "130")}},
        {"dialysis with its data", [](TEstabelecimento &e, TFatosEstab &) {
             // The dialysis data count as present once they carry the establishment's own key; no
             // other field is needed to lift 0027.
             e.Dialise.unidade_id = e.unidade_id;
             e.ServicosEspecializados = {servico("130", "001")};
         }, {}},
        {"type 50 without services", [](TEstabelecimento &e, TFatosEstab &) { e.tp_unid_id = QStringLiteral("50"); },
         {id("1045", kNome)}},
        {"type 50 with another service", [](TEstabelecimento &e, TFatosEstab &) {
             // Code 1045 comes up twice: once for a service that type 50 may not have and once
             // because 141 is lacking. Without any service only the second remains, as the case
             // before shows.
             e.tp_unid_id = QStringLiteral("50");
             e.ServicosEspecializados = {servico("145", "001")};
         }, {id("1045", kNome), id("1045", kNome)}},
        {"type 50 with service 141", [](TEstabelecimento &e, TFatosEstab &) {
             e.tp_unid_id = QStringLiteral("50");
             // One 141 row answers both sides of 1045: it is an allowed service and the required
             // one.
             e.ServicosEspecializados = {servico("141", "001")};
         }, {}},
    };
    // The expectations do not stop the loop, so one broken case still lets the others run; the
    // trace names the case that failed.
    for (const CasoServico &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Record and facts are made anew for each case, otherwise a change such as the type 07 or
        // the accreditation flags would leak into the next one.
        TEstabelecimento e = fixture();
        TFatosEstab fatos;
        caso.muda(e, fatos);
        const TContextoEstab c = roda(e, fatos);
        // A failed look-up ends the check early and could leave a short list that happens to
        // match, so the failure flag is tested on its own, with its message.
        EXPECT_FALSE(c.r.Falhou) << c.r.Falha.toStdString();
        EXPECT_EQ(codigos(c.r), caso.esperado);
        // The flag must follow the list: set as soon as one row is raised, clear when there is
        // none.
        EXPECT_EQ(c.r.TemCritica, !caso.esperado.isEmpty());
    }
}

TEST_F(RegrasServicosTest, AnOwnServiceNotInformedMayRepeatItsRow)
{
    // The classification has to exist before the services, since lprax032 refers to nprax018 by a
    // foreign key. The two services differ only in cod_endcompl, 0 and 999, and neither value
    // raises 0393.
    executa(QStringList{
        QStringLiteral("insert into nprax018 (codclaserv, codservico, descricao) values ('001', '145', 'CLASSE')"),
        QStringLiteral("insert into lprax032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl) "
                       "values ('%1', '145', '1', '001', 'NÃO INFORMADO', '0')").arg(QLatin1String(kUnidade)),
        QStringLiteral("insert into lprax032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl) "
                       "values ('%1', '145', '1', '001', 'NÃO INFORMADO', '999')").arg(QLatin1String(kUnidade)),
    });
    TEstabelecimento e = fixture();
    // The expected result is an empty list, which a record without services would also give. This
    // proves that the loader has read both rows.
    ASSERT_EQ(e.ServicosEspecializados.size(), 2);
    const TContextoEstab c = roda(e);
    EXPECT_EQ(codigos(c.r), QStringList());
}

TEST_F(RegrasServicosTest, TheComplementaryAddressMustBeAnActiveOneOfTheEstablishment)
{
    // Another establishment's active address of the same code serves no
    // service of this one.
    estabelecimento(QStringLiteral("3550301234560"), QStringLiteral("1"));
    // The second place has no quotes of its own, so that it can take either null or a quoted date.
    const QString endereco = QStringLiteral(
        "insert into lprax056 (unidade_id, cod_endcompl, identificacao, dt_desativacao) values ('%1', '001', 'ANEXO', %2)");
    executa(endereco.arg(QStringLiteral("3550301234560"), QStringLiteral("null")));
    TEstabelecimento e = fixture();
    // The service exists only in the record and not in lprax032. The same record serves the three
    // checks below, while the address is looked up in the database again at each run.
    TSrvEspecializado s = servico("145", "001");
    s.Cod_EndCompl = QStringLiteral("001");
    e.ServicosEspecializados = {s};
    EXPECT_EQ(codigos(roda(e).r), QStringList{st("0393", "145")});

    // The address now belongs to the right establishment but has a deactivation date, so it still
    // does not count.
    executa(endereco.arg(QLatin1String(kUnidade), QStringLiteral("'2015-01-02'")));
    EXPECT_EQ(codigos(roda(e).r), QStringList{st("0393", "145")});

    // Clearing the date on that same row is the only change, which pins the earlier 0393 on the
    // deactivation.
    executa(QStringLiteral("update lprax056 set dt_desativacao = null where unidade_id = '%1'").arg(QLatin1String(kUnidade)));
    EXPECT_EQ(codigos(roda(e).r), QStringList());
}

TEST_F(RegrasServicosTest, AnOutsourcedImagingServiceNeedsTheThirdPartysEquipment)
{
    // The key is the municipality 355030 followed by the registry number 1234560. The service
    // names its third party by the number alone, and the equipment is stored under the full key.
    estabelecimento(QStringLiteral("3550301234560"), QStringLiteral("1"));
    // The third party gives 121/003 itself, is listed for it and is active in 201509, so nothing
    // but the equipment can be lacking. Equipment 11 is only described here; no establishment has
    // it yet.
    executa(QStringList{
        QStringLiteral("insert into nprax018 (codclaserv, codservico, descricao) values ('003', '121', 'CLASSE')"),
        QStringLiteral("insert into lprax032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl) "
                       "values ('3550301234560', '121', '1', '003', 'NAO INFORMADO', '0')"),
        QStringLiteral("insert into lprax061 (cod_mun, volk, cod_caract, codservico, cod_class) values "
                       "('355030', '1234560', '2', '121', '003')"),
        QStringLiteral("insert into lprax057 (volk, cod_mun, competencia, status_estab) values "
                       "('1234560', '355030', '201509', '1')"),
        QStringLiteral("insert into nprax023 (cod_equip, descricao, codtpequip) values ('11', 'TOMOGRAFO', '1')"),
    });
    TEstabelecimento e = fixture();
    // This row is identified as "121/003", a form that none of the helpers above builds, hence the
    // literal.
    e.ServicosEspecializados = {terceiro("121", "003", "1234560")};
    EXPECT_EQ(codigos(roda(e).r), QStringList{QStringLiteral("0552|121/003")});

    // One unit, existing and in use, recorded for the third party and not for the establishment
    // being checked, is enough to lift 0552.
    executa(QStringLiteral("insert into lprax020 (unidade_id, cod_equip, codtpequip, qtde_exist, qtde_uso) "
                           "values ('3550301234560', '11', '1', 1, 1)"));
    EXPECT_EQ(codigos(roda(e).r), QStringList());
}

TEST_F(RegrasServicosTest, ServiceHundredNeedsTheOccupationsOfOneSequence)
{
    ocupacao(QStringLiteral("223505"));
    // The occupations of one sequence are needed together, and the sequences are alternatives. For
    // 100/001, sequence 1 asks for 225125 and 223505, sequence 2 for 225125 alone; 100/009 has a
    // single sequence with 225125.
    executa(QStringList{
        QStringLiteral("insert into nprax041 (cd_serv, cd_class, sequencial, cd_ativ) values ('100', '001', 1, '225125')"),
        QStringLiteral("insert into nprax041 (cd_serv, cd_class, sequencial, cd_ativ) values ('100', '001', 1, '223505')"),
        QStringLiteral("insert into nprax041 (cd_serv, cd_class, sequencial, cd_ativ) values ('100', '001', 2, '225125')"),
        QStringLiteral("insert into nprax041 (cd_serv, cd_class, sequencial, cd_ativ) values ('100', '009', 1, '225125')"),
    });
    TEstabelecimento e = fixture();
    e.ServicosEspecializados = {servico("100", "001")};
    EXPECT_EQ(codigos(roda(e).r), QStringList{id("0172", kNome)});

    // Three hours are not more than three; four are, and the second
    // sequence is met by the one occupation: the fixture's link of 225125.
    ASSERT_EQ(valor(QStringLiteral("select count(*) from lprax021 where unidade_id = '%1' and cod_cbo = '225125'")
                        .arg(QLatin1String(kUnidade))),
              QStringLiteral("1"));
    // Exactly at the limit: 3 is not greater than 3, so the link does not count and neither
    // sequence is met.
    executa(QStringLiteral("update lprax021 set cg_horaamb = 3"));
    EXPECT_EQ(codigos(roda(e).r), QStringList{id("0172", kNome)});
    executa(QStringLiteral("update lprax021 set cg_horaamb = 4"));
    EXPECT_EQ(codigos(roda(e).r), QStringList());

    // The minimum hours of a 003 row stay for a later row of another
    // classification: 10 hours are then too few.
    executa(QStringLiteral("update lprax021 set cg_horaamb = 10"));
    // The order matters, as the 003 row must come first to leave its minimum behind. The 0266 is
    // only the mark of a second service-100 row.
    e.ServicosEspecializados = {servico("100", "003"), servico("100", "009")};
    EXPECT_EQ(codigos(roda(e).r), (QStringList{id("0172", kNome), st("0266", "100")}));
    // The counterpart: the same 009 row with the same 10 hours passes when no 003 row precedes it.
    e.ServicosEspecializados = {servico("100", "009")};
    EXPECT_EQ(codigos(roda(e).r), QStringList());
}

TEST_F(RegrasServicosTest, AnOwnServiceNeedsItsEquipment)
{
    // A service and the single 0031 row it should raise. The section is the row's campo, which
    // tells the kinds of equipment apart because they share one code.
    struct Caso {
        TSrvEspecializado servico;
        QString esperado; // "section|identification", empty for none
    };
    // The fixture's record has no equipment that would satisfy these services. 122/008 and 121/013
    // appear with both attendance flags: with d_amb they need equipment, with d_ambwux they do
    // not. The third party at the end owes none here, since its equipment is the matter of 0552.
    const QList<Caso> casos = {
        {servico("122", "004"), QStringLiteral("EletroEncef|122-SERVICO")},
        {servico("122", "008"), QStringLiteral("EletroEncef|122-SERVICO")},
        {somenteAmbulatorialWux("122", "008"), QString()},
        {servico("121", "001"), QStringLiteral("Radio|121-SERVICO")},
        {servico("122", "001"), QStringLiteral("EletroCardio|122-SERVICO")},
        {somenteAmbulatorialWux("122", "005"), QString()},
        {servico("121", "004"), QStringLiteral("Falta Equip. Resson|121-SERVICO")},
        {servico("114", "001"), QStringLiteral("Falta Equip. Equipo|114-SERVICO")},
        {servico("121", "003"), QStringLiteral("Tomografia|121-SERVICO")},
        {servico("121", "002"), QStringLiteral("UltraSom|121-SERVICO")},
        {servico("121", "012"), QStringLiteral("Mamograf|121-SERVICO")},
        {somenteAmbulatorialWux("121", "013"), QString()},
        {servico("121", "013"), QStringLiteral("Mamograf|121-SERVICO")},
        {terceiro("121", "003", "1234560"), QString()},
    };
    executa(QStringLiteral("insert into lprax057 (volk, cod_mun, competencia, status_estab) values "
                           "('1234560', '355030', '201509', '1')"));
    for (const Caso &caso : casos) {
        SCOPED_TRACE((caso.servico.codservico + u'/' + caso.servico.cod_class).toStdString());
        TEstabelecimento e = fixture();
        e.ServicosEspecializados = {caso.servico};
        const TContextoEstab c = roda(e);
        QStringList equipamento;
        // Only 0031 is collected. Other rules may add rows for these services, and they are no
        // concern of this test.
        for (const TTRPRAX02 &r : c.r.Registros) {
            if (r.ocorrencia == QLatin1String("0031"))
                equipamento << r.campo + u'|' + r.identifica;
        }
        EXPECT_EQ(equipamento, caso.esperado.isEmpty() ? QStringList() : QStringList{caso.esperado});
    }

    // Equipment of the type in existence.
    TEstabelecimento e = fixture();
    e.ServicosEspecializados = {servico("121", "003")};
    TEquipamento tomografo;
    // Equipment 11 answers the Tomografia section that 121/003 raised above. For an own service it
    // is taken from the record, whereas a third party's is read from lprax020.
    tomografo.cod_equip = QStringLiteral("11");
    tomografo.qtde_exist = QStringLiteral("1");
    tomografo.qtde_uso = QStringLiteral("1");
    e.Equipamentos = {tomografo};
    // All codes are compared this time, not just 0031, so the service must come through entirely
    // without rows.
    EXPECT_EQ(codigos(roda(e).r), QStringList());
}

TEST_F(RegrasServicosTest, TheServicePassRecordsTheFactsOfItsRows)
{
    using F = bool TFatosEstab::*;
    // A service with the facts that its row must switch on. The list need not be complete: a fact
    // that is set but not named here goes unnoticed.
    struct Caso {
        TSrvEspecializado servico;
        QList<F> fatos;
    };
    // Many facts overlap, so one row can set several: 141/002 sets the fact of its service, of the
    // range 001 to 003, of its own classification and of "141 or 108". 149/015 appears twice, to
    // separate the facts of the two attendance flags.
    const QList<Caso> casos = {
        {servico("143", "001"), {&TFatosEstab::PossuiServ143, &TFatosEstab::PossuiServForaDaLista}},
        {servico("140", "003"), {&TFatosEstab::PossuiServ140_003, &TFatosEstab::PossuiServ140}},
        {servico("125", "001"), {&TFatosEstab::PossuiServ125_001, &TFatosEstab::PossuiServDaLista}},
        {servico("142", "001"), {&TFatosEstab::PossuiServ142Proprio}},
        {servico("109", "005"), {&TFatosEstab::PossuiServ109_005}},
        {terceiro("149", "015", "1234560"), {&TFatosEstab::PossuiServ149_015, &TFatosEstab::PossuiServ149_015NaoWux,
                                             &TFatosEstab::PossuiServ149_015Terceiro}},
        {somenteAmbulatorialWux("149", "015"), {&TFatosEstab::PossuiServ149_015Wux}},
        {somenteAmbulatorialWux("149", "013"), {&TFatosEstab::PossuiServ149Wux}},
        {servico("141", "002"), {&TFatosEstab::PossuiServ141, &TFatosEstab::PossuiServ141_001a003,
                                 &TFatosEstab::PossuiServ141_002, &TFatosEstab::PossuiServ141ou108}},
        {servico("104", "005"), {&TFatosEstab::PossuiServ104_001_002_005, &TFatosEstab::PossuiServNao141_001a003}},
        {servico("101", "014"), {&TFatosEstab::PossuiServ101_014, &TFatosEstab::PossuiServ101,
                                 &TFatosEstab::PossuiServNao104_001_002_005}},
        {servico("102", "001"), {&TFatosEstab::PossuiServ102_001}},
        {servico("168", "002"), {&TFatosEstab::PossuiServ168_002, &TFatosEstab::PossuiServ168_002Caract1ou3}},
        {servico("107", "007"), {&TFatosEstab::PossuiServ107_001_002_003_007}},
        {servico("123", "009"), {&TFatosEstab::PossuiServ123_001a006_009, &TFatosEstab::PossuiServDaLista}},
        {servico("147", "003"), {&TFatosEstab::PossuiServ147, &TFatosEstab::PossuiServ147_003}},
        {servico("100", "004"), {&TFatosEstab::PossuiServ100, &TFatosEstab::PossuiServ100_003_004}},
        {somenteAmbulatorialWux("103", "012"), {&TFatosEstab::PossuiServ103, &TFatosEstab::PossuiServ103Wux,
                                                &TFatosEstab::PossuiServ103_012}},
        {servico("122", "006"), {&TFatosEstab::PossuiServ122_006}},
        {somenteAmbulatorialWux("130", "001"), {&TFatosEstab::PossuiServ130_001WuxCaract1ou3,
                                                &TFatosEstab::PossuiServ130_001Caract1ou3}},
        {servico("132", "001"), {&TFatosEstab::PossuiServ132OuClass005Caract1ou3}},
        {servico("131", "000"), {&TFatosEstab::PossuiServClass000}},
        {servico("108", "003"), {&TFatosEstab::PossuiServ108_003, &TFatosEstab::PossuiServ141ou108}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE((caso.servico.codservico + u'/' + caso.servico.cod_class).toStdString());
        TEstabelecimento e = fixture();
        e.ServicosEspecializados = {caso.servico};
        const TContextoEstab c = roda(e);
        // Any specialised service sets this one, whatever its code, so it is checked outside the
        // lists.
        EXPECT_TRUE(c.f.PossuiServEspecializado);
        for (F fato : caso.fatos)
            EXPECT_TRUE(c.f.*fato);
    }
    TEstabelecimento e = fixture();
    // Two rows of one service test the counter, which the single-row cases cannot do. With d_amb
    // only, the Wux fact must stay off, and service 103 must not touch the fact of service 100.
    e.ServicosEspecializados = {servico("103", "003"), servico("103", "004")};
    const TContextoEstab c = roda(e);
    EXPECT_EQ(c.f.QtdServ103, 2);
    EXPECT_FALSE(c.f.PossuiServ103Wux);
    EXPECT_FALSE(c.f.PossuiServ100);
}

// A look-up that cannot be opened shows its message and ends the check
// failed, with the row raised before it (0980 of a first row).
class FalhaServicosTest : public RegrasServicosTest {
protected:
    // Runs the check with some tables missing. It expects the first row's 0980 to survive, the
    // result to be marked as failed with a reason, and the given message to have been shown.
    void falha(const QStringList &quebra, const TSrvEspecializado &servico, const QString &mensagem)
    {
        // The record is loaded before the table goes: the loader reads
        // some of them too.
        TEstabelecimento e = fixture();
        // The connection is closed while the tables go and opened again before the rules run, so
        // the check works on a connection made after the change.
        desconecta();
        executa(quebra);
        conecta();
        // The 156/001 row goes first so that its 0980 is raised before the second row reaches the
        // missing table. The helper needs its class name because the parameter servico hides it.
        e.ServicosEspecializados = {RegrasServicosTest::servico("156", "001"), servico};
        // Forgets the messages shown so far, so that the one found below comes from the check
        // itself.
        exibidas.clear();
        const TArraytrprax02 r = regras(e);
        EXPECT_TRUE(r.Falhou);
        EXPECT_FALSE(r.Falha.isEmpty());
        // Has to stop here on an empty list, because first() in the next step requires at least
        // one element.
        ASSERT_FALSE(codigos(r).isEmpty());
        EXPECT_EQ(codigos(r).first(), sc("0980", "156", "001")) << codigos(r).join(u' ').toStdString();
        EXPECT_TRUE(textos().contains(mensagem)) << textos().join(u'\n').toStdString();
    }
};

TEST_F(FalhaServicosTest, TheClassificationTable)
{
    // The foreign key of lprax032 goes first; while it refers to nprax018 the table cannot be
    // dropped.
    falha({QStringLiteral("alter table lprax032 drop constraint FKLPRAX032_2"), QStringLiteral("drop table nprax018")},
          servico("145", "001"), QStringLiteral("Não Abriu Nprax018"));
}

TEST_F(FalhaServicosTest, TheValidThirdParties)
{
    // A document of 9 characters still reaches the look-up of active third parties: in the table
    // test the same document raises 0390.
    falha({QStringLiteral("drop table lprax057")}, terceiro("145", "001", "123456789"),
          QStringLiteral("Não Abriu lprax057"));
}

TEST_F(FalhaServicosTest, TheOccupationsOfServiceHundred)
{
    // Service 100 is the one whose occupations are read from nprax041, so another service would
    // not run into the missing table.
    falha({QStringLiteral("drop table nprax041")}, servico("100", "001"), QStringLiteral("Problemas na NPRAX041"));
}
