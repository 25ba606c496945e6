// The professional editor's tests: the record-editor fixture of the shell
// (fresh databases, the modules, a logged-in administrator, scripted
// answers to the messages) with the movement and history modules the save
// reaches, the reference rows of the editor's lists and links, and the
// editor shown offscreen.
#pragma once

#include "PadraoFixture.h"
#include "uDmHistorico.h"
#include "uDmMov.h"
#include "uFrmCadProf.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

// The fixture's professional: a valid CPF and the rows a WUX link asks for.
inline constexpr char kCpf[] = "52998224725";
inline constexpr char kChave[] = "0000052998224725";
// The two establishments of the fixture.
inline constexpr char kHospital[] = "3550302688573";
inline constexpr char kClinica[] = "3550302000010";

// One link typed into the links panel.
struct LinkTeste {
    QString unidade = QString::fromLatin1(kHospital);
    QString cbo = QStringLiteral("322205");
    QString wux = QStringLiteral("S");
    QString ind = QStringLiteral("010101");
    QString amb = QStringLiteral("20"), hosp, outros;
    QString entrada = QStringLiteral("01/02/2010");
    QString conselho, registro, ufCrm;
    QString desligamento, motivo;
};

class CadProfBase : public PadraoBase {
public:
    void iniciaProf();
    void encerraProf();
    // A fresh editor shown offscreen (the old one freed).
    void criaEditor();

    // The toolbar operation by its button (1 Incluir, 2 Alterar, 3 Excluir,
    // 4 Consultar); Alterar, Excluir and Consultar choose the professional of
    // `cpf` in the lookup dialog (none: the lookup is cancelled).
    void opera(int operacao, const QString &cpf = QString());
    // The personal data of a valid professional, typed during Incluir.
    void preencheValido(const QString &cpf = QString::fromLatin1(kCpf));
    // Types a link into the panel (establishment and CBO as their searches
    // give them) without pressing a button.
    void digitaVinculo(const LinkTeste &l);
    // Types a link and presses "Incluir" of the panel.
    void incluiVinculo(const LinkTeste &l);
    // Checks exactly the active row `no`.
    void marca(int no);
    // Gravar answered OK; True when the write layer stored him (the message
    // "Gravação efetuada." came).
    bool grava();
    // A stored professional with one WUX link at the hospital, written
    // through the editor.
    void gravaProfissional();

    QString valorCep(const QString &cep);
    int linhas(const QString &tabela, const QString &chave = QString::fromLatin1(kChave))
    {
        return conta(QStringLiteral("select count(*) from %1 where prof_id = '%2'").arg(tabela, chave));
    }
    bool mostrou(const QString &texto) const { return textos().contains(texto); }
    // An age in whole years of 365.25 days: the birth date three days past
    // that many years ago.
    static QString Nascimento(int anos)
    {
        return QDate::currentDate().addYears(-anos).addDays(-3).toString(QStringLiteral("dd/MM/yyyy"));
    }

    std::unique_ptr<TdmMov> mov;
    std::unique_ptr<TdmHistorico> hist;
    TfrmCadProf *f = nullptr;
};

class CadProfTest : public ::testing::Test, public CadProfBase {
protected:
    void SetUp() override { iniciaProf(); }
    void TearDown() override { encerraProf(); }
};
