// The placeholder language of the page templates, on small pages.
#include <gtest/gtest.h>

#include "printing/RellenarPlantilla.h"

using namespace vintara;

TEST(RellenarPlantilla, ValoresSimples) {
    TValoresPlantilla v;
    v.Poner("solemp", "Energia & Serveis <S.A.>");
    v.Poner("soldni", "1");
    v.Poner("b", "#soldni#"); // a value is never searched again
    EXPECT_EQ(v.Aplicar("#solemp#|#soldni##soldni#|#SOLDNI#|#b#|a#x #soldni#|#nada#|#"),
              "Energia &amp; Serveis &lt;S.A.&gt;|11|#SOLDNI#|#soldni#|a#x 1|#nada#|#");
    // CSS colours and stray "#" around a placeholder do not hide it.
    EXPECT_EQ(v.Aplicar("color:#333;#soldni#"), "color:#333;1");
    EXPECT_EQ(TValoresPlantilla().Aplicar("#a#"), "#a#");
}

TEST(RellenarPlantilla, FilasRepetidas) {
    const std::string pagina = "<table><tr><th>x</th></tr>\n<tr><td>#t_1#</td><td>#t_2#</td>"
                               "<td>#t_3#</td></tr>\n<tr class=\"total\"><td>#tot#</td></tr>"
                               "</table><TR><td>#T_1#</td></TR>";
    EXPECT_EQ(PlantillaFila(pagina, "#t_1#"),
              "<tr><td>#t_1#</td><td>#t_2#</td><td>#t_3#</td></tr>");
    const std::string r = RellenarFilas(pagina, "t", 3, {{"a", "b&", "c"}, {"d"}});
    EXPECT_EQ(r, "<table><tr><th>x</th></tr>\n<tr><td>a</td><td>b&amp;</td><td>c</td></tr>"
                 "<tr><td>d</td><td></td><td></td></tr>\n<tr class=\"total\"><td>#tot#</td></tr>"
                 "</table><TR><td>#T_1#</td></TR>");
    // No rows: the row template goes away; every copy of it, whatever its letter case.
    const std::string dos = "<tr><td>#t_1#</td></tr>|<TR><TD>#T_1#</TD></TR>";
    EXPECT_EQ(RellenarFilas(dos, "t", 1, {}), "|");
    // Explicit column numbers (an invoice row has no column 2).
    EXPECT_EQ(
        RellenarFilas("<tr>#f_1#,#f_3#,#f_2#</tr>", "f", std::vector<int>{1, 3}, {{"x", "y"}}),
        "<tr>x,y,#f_2#</tr>");
    // Without a "<tr>" before the marker the template starts at the page start.
    EXPECT_EQ(RellenarFilas("<p>#t_1#</tr>z", "t", 1, {{"1"}, {"2"}}), "<p>1</tr><p>2</tr>z");
    // A page without the marker, or without "</tr>" after it, is left as it is.
    EXPECT_EQ(RellenarFilas("<tr>#u_1#</tr>", "t", 1, {{"1"}}), "<tr>#u_1#</tr>");
    EXPECT_EQ(RellenarFilas("<tr>#t_1#", "t", 1, {{"1"}}), "<tr>#t_1#");
}

TEST(RellenarPlantilla, BloquesYParrafos) {
    const std::string b = "a<!--#INI_P#-->x<!--#FIN_P#-->b<!--#INI_P#-->x<!--#FIN_P#-->c";
    EXPECT_EQ(QuitarBloque(b, "#INI_P#", "#FIN_P#"), "a<!---->b<!---->c");
    EXPECT_EQ(QuitarBloque("a#INI_P#b", "#INI_P#", "#FIN_P#"), "a#INI_P#b");
    EXPECT_EQ(QuitarBloque("a#FIN_P#b#INI_P#", "#INI_P#", "#FIN_P#"), "a#FIN_P#b#INI_P#");

    const std::string f = "<p>k</p><p class=\"o\">#inicio_feder#</p>\n<table>logo</table>"
                          "<p class=\"o\">#fin_feder#</p>\nresta";
    EXPECT_EQ(QuitarParrafos(f, "feder"), "<p>k</p>resta");
    // The character after the closing paragraph goes too, whatever it is.
    EXPECT_EQ(QuitarParrafos("<p a>#inicio_x#</p><p b>#fin_x#</p>Zz", "x"), "z");
    // A marker without its "<p " paragraph, or a missing marker: nothing is removed.
    for (const std::string s : {"<div>#inicio_x#</div><p b>#fin_x#</p>z", "<p a>#inicio_x#</p>z",
                                "<p a>#inicio_x#</div>#fin_x#"})
        EXPECT_EQ(QuitarParrafos(s, "x"), s);
}

TEST(RellenarPlantilla, ImagenIncrustada) {
    const std::string p = "<img src=\"codigobarras.jpg\"/><images><image><name>codigobarras.jpg"
                          "</name><content>OLD</content></image></images>";
    EXPECT_EQ(IncrustarImagen(p, "codigobarras.jpg", "QUJD"),
              "<img src=\"codigobarras.jpg\"/><images><image><name>codigobarras.jpg</name>\r\n"
              "<content>QUJD</content></image></images>");
    for (const std::string s :
         {"<img src=\"codigobarras.jpg\"/>", "<name>codigobarras.jpg</name><content>x"})
        EXPECT_EQ(IncrustarImagen(s, "codigobarras.jpg", "QUJD"), s);
}

TEST(RellenarPlantilla, ReemplazarTodo) {
    EXPECT_EQ(ReemplazarTodo(".a{.a{x", ".a{", ".a{display:none;"),
              ".a{display:none;.a{display:none;x");
    EXPECT_EQ(ReemplazarTodo("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReemplazarTodo("abc", "", "x"), "abc");
}
