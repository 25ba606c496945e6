/*
 * Builds service rows in memory and runs a fixed series of rule sections over them. The
 * establishment reaches the sections through the context, not through the base, where roda itself
 * writes only classifications. The returned context carries the outcome for the test to examine.
 */
#include "RegrasServicosFixture.h"

TSrvEspecializado RegrasServicosTest::servico(const char *codservico, const char *classe, const char *caract)
{
    TSrvEspecializado s;
    s.unidade_id = QString::fromLatin1(kUnidade);
    s.codservico = QString::fromLatin1(codservico);
    s.DescricaoServico = s.codservico + QStringLiteral("-SERVICO");
    s.cod_class = QString::fromLatin1(classe);
    s.cod_caract = QString::fromLatin1(caract);
    s.d_amb = QStringLiteral("1");
    s.cnpjcpf = QStringLiteral("NAO INFORMADO");
    s.Cod_EndCompl = QStringLiteral("0");
    return s;
}

TContextoEstab RegrasServicosTest::roda(const TEstabelecimento &e, const TFatosEstab &fatos)
{
    QStringList classes;
    for (const TSrvEspecializado &s : e.ServicosEspecializados) {
        // Matching on class and service lets a repeated pair, or a second run, update the existing
        // row instead of failing on it.
        if (!s.cod_class.trimmed().isEmpty() && s.cod_class != QLatin1String("099"))
            classes << QStringLiteral("update or insert into nprax018 (codclaserv, codservico, descricao) "
                                      "values ('%1', '%2', 'CLASSIFICACAO') matching (codclaserv, codservico)")
                           .arg(s.cod_class, s.codservico);
    }
    if (!classes.isEmpty())
        executa(classes);
    TContextoEstab c;
    c.est = e;
    c.individual = true;
    ExecutaRegrasConsist(c.r, [&] {
        SecaoConfiguracao(c);
        // Set after SecaoConfiguracao, so that the caller's facts replace whatever c.f holds by
        // then, and before the sections that follow.
        c.f = fatos;
        SecaoServicosEspecializados(c);
        SecaoTipo50SemServico(c);
        SecaoSamu(c);
        SecaoIncentivos(c);
        SecaoContratos(c);
        SecaoResidenciasTerapeuticas(c);
        SecaoAcolhimentoPsicossocial(c);
        SecaoRegimeResidencial(c);
        SecaoPreparacaoEquipes(c);
    });
    return c;
}
