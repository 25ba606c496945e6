// The establishment editor against the modules it drives: an establishment
// of 1,000 contracts, in a base whose ended links (lprax068) hold either a
// handful of rows or 300,000 (of other professionals, at another
// establishment). The editor's side is a user's Alterar and Gravar, offscreen
// and embedded: the read for Alterar (which takes the in-use mark and the
// record's full stamp), the form filled, the pre-save values and checks,
// the gathering, the write (with the stamp compared inside its transaction
// and taken again after it) and the two cross-checks that follow every
// save. The modules' side is the same work without the window: the query
// module's load for Alterar (CarregaEstabelecimentoPorId in mode 2), the
// write module's GravaDadosEstabelecimento of that record, the mark taken
// again and the two cross-checks. After each round (untimed) the mark is
// released, as closing the editor does. Measured in interleaved pairs
// (Pares.h), eleven by default; goal: the editor within 1.5 times the
// modules.
#include "GravacaoFixture.h"
#include "Pares.h"
#include "uArvoreItens.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kContratos = 1000;
const QString kChave = QStringLiteral("3550302077345");

// The editor's load reads the key the lookup handed the base editor.
class Editor : public TfrmModBasico {
public:
    void Carrega(const QString &chave)
    {
        FChave = chave;
        CarregaRegistro();
    }
};

struct Ambiente : GravacaoBase {
    Ambiente()
    {
        iniciaEditor(testsupport::Engine::Embedded);
        // The benchmark's own editor, shown like the program's.
        f.reset();
        editor = std::make_unique<Editor>();
        frmModBasico = editor.get();
        editor->DefineLiberaAoFechar(false);
        editor->show();
        // The nature of organisation the pre-save checks ask for, in its list.
        executa(QStringLiteral("update or insert into nprax008 (cod_natorg, descricao) values "
                               "('01', 'ADMINISTRACAO DIRETA')"));
        editor->CarregaComboCodigos(editor->cmbNatOrg, 1001090);
        gravaEstabelecimento(QStringLiteral("2077345"), QStringLiteral("HOSPITAL SAO JOSE"));
        TEstabelecimento e = cons->BuscaEstabelecimento(kChave);
        for (int i = 1; i <= kContratos; ++i) {
            TContrato c;
            c.unidade_id = kChave;
            c.seq_contrato = QString::number(i);
            c.nm_referencia = QStringLiteral("CONTRATO %1").arg(i);
            c.tipo = QStringLiteral("1");
            c.gestao = QStringLiteral("1");
            c.nu_doc_portaria = QString::number(1000 + i);
            c.vigencia_inicial = QStringLiteral("01/01/2015");
            c.vigencia_final = QStringLiteral("31/12/2016");
            c.usuario = QStringLiteral("TESTE");
            e.Contratos << c;
        }
        ok = cad->GravaDadosEstabelecimento(2, e, false, nullptr, false, QString(), false)
             && valor(QStringLiteral("select count(*) from lprax066")).toInt() == kContratos;
    }
    // `linhas` ended links of other professionals at another establishment.
    void EncerradosDeOutros(int linhas)
    {
        const QString outra = gravaEstabelecimento(QStringLiteral("2077346"), QStringLiteral("OUTRO HOSPITAL"));
        db::Transaction tr(&dmMain->ibDbMain);
        tr.start();
        db::Query q(&dmMain->ibDbMain, &tr);
        q.setSql(QStringLiteral("insert into lprax068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, "
                                "tp_wux_nao_wux, dt_entrada, dt_desligamento, cg_horaamb) values (:unidade_id, "
                                ":prof_id, :seq, '225125', '010101', 'S', :entrada, :saida, 20)"));
        for (int i = 0; i < linhas; ++i) {
            q.setText(QStringLiteral("unidade_id"), outra);
            q.setText(QStringLiteral("prof_id"), QStringLiteral("P%1").arg(i / 3, 14, 10, QLatin1Char('0')));
            q.setInt(QStringLiteral("seq"), i % 3 + 1);
            q.setDate(QStringLiteral("entrada"), QDate(2015, 1, 1));
            q.setDate(QStringLiteral("saida"), QDate(2016, 1, 1));
            q.exec();
        }
        tr.commit();
        ok = ok && valor(QStringLiteral("select count(*) from lprax068")).toInt() >= linhas;
    }
    ~Ambiente()
    {
        editor.reset();
        frmModBasico = nullptr;
        encerraEditor();
    }
    std::unique_ptr<Editor> editor;
    bool ok = false;
};

// The editor's Alterar and Gravar against the modules' load and save, in
// pairs, over a base of `encerrados` ended links.
void BM_AlterarGravar(benchmark::State &state)
{
    const int encerrados = int(state.range(0));
    Ambiente a;
    if (a.ok && encerrados > 0)
        a.EncerradosDeOutros(encerrados);
    if (!a.ok) {
        state.SkipWithError("the base could not be written");
        return;
    }
    Editor &f = *a.editor;
    bool falhou = false;
    const auto editor = [&] {
        // Alterar: the read that takes the mark, then Gravar.
        f.DefineOperacao(2);
        f.Carrega(kChave);
        if (RegistrosArvore<TContrato>(f.vstContratos).size() != kContratos) {
            falhou = true;
            return;
        }
        a.mensagens.clear();
        if (!f.ValidaRegistro() || !f.GravaRegistro(false)) {
            for (const auto &m : a.mensagens)
                std::fprintf(stderr, "bench_modbasico: %s\n", qPrintable(m.second));
            falhou = true;
        }
    };
    const auto modulos = [&] {
        const TEstabelecimento e = a.cons->CarregaEstabelecimentoPorId(kChave, 2, false);
        if (e.Contratos.size() != kContratos
            || !a.cad->GravaDadosEstabelecimento(2, e, false, nullptr, false, QString(), false)) {
            falhou = true;
            return;
        }
        dmMov->MarcaUsuarioEmUso(e.volk, false);
        TArraytrprax02 criticas;
        dmMain->RozoroveVinculosEquipes(criticas);
        criticas = TArraytrprax02();
        dmMain->RozoroveServicosTerceirizados(criticas);
    };
    // The mark released between rounds, as closing the editor does.
    const auto libera = [&] {
        f.CancelaEdicao();
        dmMov->MarcaUsuarioEmUso(QStringLiteral("2077345"), true);
    };
    editor(); // the first round prepares what the rounds run
    libera();
    modulos();
    MedidaPares m;
    for (auto _ : state)
        m = MedePares(QuantosPares(11), editor, modulos, libera);
    libera();
    if (falhou) {
        state.SkipWithError("a round failed");
        return;
    }
    const QByteArray nome = "Alterar and Gravar / modules at " + QByteArray::number(kContratos) + " contracts and "
                            + QByteArray::number(encerrados) + " ended links";
    RelataPares(state, nome.constData(), m, 1.5);
}

} // namespace

BENCHMARK(BM_AlterarGravar)->Arg(0)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The station is a server: it makes sure of the database account in the
    // security database of its own Firebird configuration.
    QTemporaryDir configuracao(QDir::tempPath() + QStringLiteral("/zarvo-bench-fb-XXXXXX"));
    if (!configuracao.isValid() || !testsupport::usePrivateConfiguration(configuracao)) {
        std::fprintf(stderr, "bench_modbasico: cannot prepare the private Firebird configuration\n");
        return 1;
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
