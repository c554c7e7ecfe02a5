#pragma once

// The energy-saving dialog: a small fixed window beside the results screen
// that does not block it. The results screen hands it the dissipated-power
// difference of one starting method; the user types the operating hours per
// day, days per year and the price of one kWh, and the dialog shows the
// energy and the money saved per year.

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QTextEdit;

namespace pelgo::wizard {
class EnergySaving;
}

namespace pelgo::app {

class Binding;
class ImageButton;

class frmCalculoEconomia : public QDialog {
    Q_OBJECT
public:
    // Loads the texts of the language; when they cannot be read the user is
    // told and loaded() is false.
    frmCalculoEconomia(QWidget* owner, const QString& language, const QString& market);
    ~frmCalculoEconomia() override;

    bool loaded() const { return loaded_; }

    // The power saved in kW; a new value hides the result of the old one.
    void setDiferencaPotenciaDissipada(double kilowatts);
    double DiferencaPotenciaDissipada() const;

    // Shows the dialog centred on owner, without blocking it.
    void showBeside(QWidget* owner);

    // The calculate button.
    void calcular();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fill();
    void showResult(bool shown);
    bool refuse(const std::string& message, QWidget* field);

    std::unique_ptr<wizard::EnergySaving> saving_;
    bool loaded_ = false;
    Binding* binding_ = nullptr;
    QTextEdit* rtfEconomiaExplicat1_;
    QTextEdit* rtfEconomiaExplicat2_;
    QLineEdit* txtHorasOperacaoDia_;
    QLineEdit* txtNrDiasOperacaoAno_;
    QLineEdit* txtCustoKW_;
    ImageButton* imgbtCalcular_;
    QLabel* lblTValoresInvalidos_;
    QLabel* lblResultado_;
    QLabel* lblTEconomiaAnualKwh_;
    QLabel* lblEconomiaAnualKwh_;
    QLabel* lblTEconomiaAnualValor_;
    QLabel* lblEconomiaAnualValor_;
};

} // namespace pelgo::app
