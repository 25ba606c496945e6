#include "PadraoFixture.h"

#include "PastaPrograma.h"
#include "uDlgPadrao.h"
#include "uDlgSelVar.h"
#include "uQueryModel.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// The watch over modal dialogs: one timer for the test program.
struct Vigia {
    QTimer timer;
    QPointer<QWidget> atual;
    QElapsedTimer desde;
    PadraoBase *dono = nullptr;
};

Vigia &vigia()
{
    static Vigia v;
    return v;
}

} // namespace

void PadraoBase::inicia(testsupport::Engine m)
{
    motor = m;
    ASSERT_TRUE(m_pasta.isValid());
    testsupport::preparaPastaPrograma(m_pasta, "1A2B3C4D");

    dm = std::make_unique<TdmMain>();
    dmMain = dm.get();
    testsupport::abreBasesPrograma(*dm, pasta(), motor);
    cons = std::make_unique<TdmConsultas>(*dm);
    dmConsultas = cons.get();
    cad = std::make_unique<TDmCadastros>(*dm);
    dmCadastros = cad.get();
    frmDlgSelVar = new TfrmDlgSelVar();

    // The first user is written as the database account, then logs in.
    dm->DefineUsuario(QString::fromLatin1(kContaBanco));
    gravaUsuario(QString::fromLatin1(kUsuarioTeste), QString::fromLatin1(kSenhaTeste), true);
    ASSERT_TRUE(entra(QString::fromLatin1(kUsuarioTeste), QString::fromLatin1(kSenhaTeste)));

    TfrmDlgPadrao::DefineManipuladorMensagem([this](int tipo, const QString &texto) {
        mensagens << qMakePair(tipo, texto);
        if (!respostas.empty()) {
            const int r = respostas.front();
            respostas.pop_front();
            return r;
        }
        return tipo == TfrmDlgPadrao::MsgSimNao ? mrYes : mrOk;
    });
    DefineManipuladorMensagemSimples([this](const QString &texto) { mensagens << qMakePair(0, texto); });

    Vigia &v = vigia();
    v.dono = this;
    v.timer.disconnect();
    v.timer.setInterval(10);
    QObject::connect(&v.timer, &QTimer::timeout, [] {
        Vigia &w = vigia();
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            w.atual = nullptr;
            return;
        }
        if (modal == w.atual) {
            // A dialog nobody answers would hold the test for ever.
            if (w.desde.elapsed() > 5000) {
                ADD_FAILURE() << "a modal dialog stayed open: " << modal->objectName().toStdString();
                if (auto *d = qobject_cast<QDialog *>(modal))
                    d->reject();
                else
                    modal->close();
            }
            return;
        }
        w.atual = modal;
        w.desde.start();
        if (!w.dono || w.dono->m_acoes.empty())
            return;
        auto acao = std::move(w.dono->m_acoes.front());
        w.dono->m_acoes.pop_front();
        ++w.dono->vistos;
        QPointer<QWidget> visto = modal;
        acao(modal);
        // The same dialog may be shown again at once (the one lookup
        // dialog): once closed it counts as new.
        if (!visto || !visto->isVisible())
            w.atual = nullptr;
        else if (auto *d = qobject_cast<QDialog *>(modal))
            QObject::connect(d, &QDialog::finished, d, [] { vigia().atual = nullptr; },
                             Qt::SingleShotConnection);
    });
    v.timer.start();
}

void PadraoBase::encerra()
{
    Vigia &v = vigia();
    v.timer.stop();
    v.dono = nullptr;
    v.atual = nullptr;
    TfrmDlgPadrao::DefineManipuladorMensagem(nullptr);
    DefineManipuladorMensagemSimples(nullptr);
    delete frmDlgSelVar;
    frmDlgSelVar = nullptr;
    EXPECT_TRUE(m_acoes.empty()) << "a modal dialog that was expected never opened";
    cad.reset();
    dmCadastros = nullptr;
    cons.reset();
    dmConsultas = nullptr;
    dm.reset();
    dmMain = nullptr;
    testsupport::ProgramFolder::deactivate();
}

void PadraoBase::executa(const QStringList &sqls)
{
    db::Transaction tr(&dm->ibDbMain);
    tr.start();
    db::Query q(&dm->ibDbMain, &tr);
    for (const QString &sql : sqls) {
        q.setSql(sql);
        q.exec();
    }
    tr.commit();
}

QString PadraoBase::valor(const QString &sql)
{
    db::Transaction tr(&dm->ibDbMain);
    tr.start();
    db::Query q(&dm->ibDbMain, &tr);
    q.setSql(sql);
    q.open();
    const QString v = q.eof() ? QString() : q.asString(0);
    q.close();
    tr.rollback();
    return v;
}

void PadraoBase::gravaUsuario(const QString &nome, const QString &senha, bool administrador,
                              const QStringList &acessos)
{
    TUsuario u;
    u.Nome = nome;
    u.Senha = senha;
    u.Administrador = administrador ? QStringLiteral("S") : QStringLiteral("N");
    u.Acessos = acessos;
    ASSERT_TRUE(dm->GravaUsuario(1, u));
}

bool PadraoBase::entra(const QString &nome, const QString &senha)
{
    return dm->ValidaUsuario(nome, senha);
}

QStringList PadraoBase::textos() const
{
    QStringList t;
    for (const auto &m : mensagens)
        t << m.second;
    return t;
}

void PadraoBase::aoAbrirModal(std::function<void(QWidget *)> acao)
{
    m_acoes.push_back(std::move(acao));
}

void CancelaConsulta(QWidget *dialogo)
{
    QTest::keyClick(dialogo, Qt::Key_Escape);
}

void EscolheNaConsulta(QWidget *dialogo, const QString &codigo)
{
    auto *dlg = dynamic_cast<TfrmDlgSelVar *>(dialogo);
    ASSERT_TRUE(dlg) << "not the lookup dialog";
    QueryModel *lista = dlg->Lista();
    ASSERT_TRUE(lista);
    lista->fetchAll();
    for (int l = 0; l < lista->rowCount(); ++l) {
        if (lista->value(l, QStringLiteral("CODIGO")).toString().trimmed() == codigo) {
            const QModelIndex i = lista->index(l, 0);
            dlg->DBGrid1->setCurrentIndex(i);
            dlg->DBGrid1->scrollTo(i);
            QTest::mouseDClick(dlg->DBGrid1->viewport(), Qt::LeftButton, {},
                               dlg->DBGrid1->visualRect(i).center());
            if (dlg->isVisible())
                dlg->DBGrid1DblClick();
            return;
        }
    }
    ADD_FAILURE() << "no row " << codigo.toStdString() << " in the lookup";
    dlg->reject();
}
