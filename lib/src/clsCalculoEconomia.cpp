/*
 * Computes a yearly saving in energy and in money from a power difference, daily operating hours,
 * operating days per year and a cost per kW, and formats both results for display. Inicia loads
 * the screen texts from the catalogue and, for a non-empty market, the market's currency name.
 * CalculoEconomia stores both results rounded, or clears them when a product is not finite. The
 * two getters return empty strings until a calculation has succeeded.
 */
#include "pelgo/clsCalculoEconomia.h"

#include "pelgo/DataFile.h"
#include "pelgo/Numbers.h"
#include "pelgo/clsPelgo_Geral.h"

#include <cmath>

namespace pelgo {

namespace {

// A sum of money: two decimals, the regional decimal separator and the
// regional grouping of the whole part in threes.
std::string formatMoney(double value)
{
    const RegionalFormat format = regionalFormat();
    std::string text = formatFixed(value, 2);
    const std::size_t sign = text.front() == '-' ? 1 : 0;
    const std::size_t decimal = text.find(format.decimal, sign);
    const std::size_t wholeEnd = decimal == std::string::npos ? text.size() : decimal;
    // Worked example with '.' as grouping and ',' as decimal: "-1234567,89" has sign 1 and
    // wholeEnd 8, so separators go in at 5 and then 2, giving "-1.234.567,89".
    for (std::size_t position = wholeEnd; position > sign + 3; position -= 3)
        text.insert(position - 3, 1, format.grouping);
    return text;
}

} // namespace

std::string clsCalculoEconomia::EconomiaAnualKwh() const
{
    // Empty until CalculoEconomia has succeeded.
    return economiaAnualKwh_ ? formatNumber(*economiaAnualKwh_) : "";
}

std::string clsCalculoEconomia::EconomiaAnualValor() const
{
    if (!economiaAnualValor_)
        return "";
    const std::string valor = formatMoney(*economiaAnualValor_);
    // The market's currency name is placed before the amount, separated by a space.
    return unidadeValor_.empty() ? valor : unidadeValor_ + " " + valor;
}

bool clsCalculoEconomia::CalculoEconomia(const std::string& /*strIdioma*/, double DiferencaPotenciaDissipada,
                                         double HorasOperacaoDia, double NrDiasOperacaoAno, double CustoKW)
{
    // Example: 8 hours × 250 days × 2 gives 4000; with a cost of 0.5 the money value is 2000.
    const double energia = HorasOperacaoDia * NrDiasOperacaoAno * DiferencaPotenciaDissipada;
    const double valor = HorasOperacaoDia * CustoKW * NrDiasOperacaoAno * DiferencaPotenciaDissipada;
    // Both results are cleared first, so a failed calculation leaves both getters empty.
    economiaAnualKwh_.reset();
    economiaAnualValor_.reset();
    // Typed figures as large as 1E300 multiply beyond any number.
    if (!std::isfinite(energia) || !std::isfinite(valor))
        return false;
    // Both values are rounded half-even to two decimals.
    economiaAnualKwh_ = roundHalfEven(energia, 2);
    economiaAnualValor_ = roundHalfEven(valor, 2);
    return true;
}

std::int16_t clsCalculoEconomia::Inicia(const std::string& strIdioma, const std::string& strMercado)
{
    clsPelgo_Geral catalogo;
    catalogo.CarregaXML(strIdioma, "BOTOES");
    btCalcular_ = catalogo.GetTextosPelgo("BTCALCULAR");

    catalogo.CarregaXML(strIdioma, "CALCULO_ECONOMIA");
    economiaExplicat1_ = catalogo.GetTextosPelgo("ECONOMIAEXPLICAT1");
    economiaExplicat2_ = catalogo.GetTextosPelgo("ECONOMIAEXPLICAT2");
    resultado_ = catalogo.GetTextosPelgo("RESULTADO");
    tHorasOperacaoDia_ = catalogo.GetTextosPelgo("THORASOPERACAODIA");
    tNrDiasOperacaoAno_ = catalogo.GetTextosPelgo("TNRDIASOPERACAOANO");
    tUnidadeDias_ = catalogo.GetTextosPelgo("TUNIDADEDIAS");
    tCustoKW_ = catalogo.GetTextosPelgo("TCUSTOKW");
    tEconomiaAnualKwh_ = catalogo.GetTextosPelgo("TECONOMIAANUALKWH");
    tEconomiaAnualValor_ = catalogo.GetTextosPelgo("TECONOMIAANUALVALOR");
    tValoresInvalidos_ = catalogo.GetTextosPelgo("TINVALIDO");

    // The money is in the currency of the market, which its defaults name.
    unidadeValor_.clear();
    // With no market, unidadeValor_ stays empty and amounts are shown without a currency.
    if (!strMercado.empty()) {
        const DataFile mercados("Padrao_Mercado.xml");
        unidadeValor_ = mercados.text(mercados.require(strMercado), "ds_moeda");
    }
    // Always returns 0.
    return 0;
}

} // namespace pelgo
