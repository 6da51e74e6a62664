// The same translator through the JScript engine: Translate with fallback,
// and a form made of JScript objects (Controls with Count and Item).
var args = WScript.Arguments;
var failures = 0, checks = 0;
function check(what, got, want) {
    checks++;
    if (got !== want) {
        WScript.Echo("FAIL " + what + ": got [" + got + "], want [" + want + "]");
        failures++;
    }
}
var m = new ActiveXObject("QJ_Language.Main");
m.load_LanguageFile(args(0));
check("default language", m.get_DefaultLanguage(), "English");
m.set_Language("German");
check("text in use", m.Translate("1"), "Hallo");
check("fallback", m.Translate("2"), "Only English");
check("language argument", m.Translate("1", "English"), "Hello");
check("omitted optional", m.Translate("2"), "Only English");
// (Wine's VBScript has no ChrW, so text beyond ASCII is checked here.)
check("beyond Latin-1", m.Translate("12"), "Gr\u00fc\u00dfe \u20ac");

var button = { Name: "Command1", Caption: "c1", ToolTipText: "" };
var items = [button];
var form = {
    Name: "Form1", Caption: "old", Tag: "",
    Controls: { Count: items.length, Item: function (i) { return items[i]; } }
};
m.TranslateComponent("Proj", form);
check("form caption", form.Caption, "Hauptfenster");
check("control caption", button.Caption, "Gut");
// The line the driver looks for (a script that stops on an error exits 0).
WScript.Echo("verdict: " + checks + " checks, " + failures + " failed");
WScript.Quit(failures);
