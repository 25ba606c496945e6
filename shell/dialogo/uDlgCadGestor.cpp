#include "uDlgCadGestor.h"

TfrmDlgCadGestor::TfrmDlgCadGestor(QWidget *parent) : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmDlgCadGestor"));
    setWindowTitle(QStringLiteral("ZARVO - Gestor de informações"));
}

void TfrmDlgCadGestor::IniciaConfiguracao()
{
    m_primeiraConfiguracao = true;
}

int TfrmDlgCadGestor::exec()
{
    MensagemPadrao(MsgAviso, QStringLiteral("ATENÇÃO : \rO cadastro do gestor de informações ainda não está "
                                            "disponível nesta versão do ZARVO. A configuração inicial não "
                                            "pode ser concluída."));
    setResult(mrCancel);
    return mrCancel;
}
