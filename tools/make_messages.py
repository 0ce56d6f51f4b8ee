#!/usr/bin/env python3
"""Writes the message types of Talvora: every kind of news the game tells the player, how each is shown by
default, and its texts in the localisation.

Usage:
  tools/make_messages.py [data folder]          (default: data/)

Files written below the folder:
  interface/messagetypes.txt, localisation/messages.csv, localisation/message_popups.csv

Every type gets the texts of all the ways the player can choose to see it (the settings window can switch any
of them on): NAME_SETUP names the type in the settings, NAME_LOG is its message-log line, NAME_MAP its text on
the map, NAME_HEADER and NAME_1 its popup, NAME_BTN1 the popup's button, and for types with an option
NAME_BTN2 (close) and NAME_BTN3 (go to the place of the news). The popup shows six lines: message_popups.csv
leaves NAME_2 to NAME_6 empty ("*") for every type, and gives the two buttons of the types without an option
their texts too, for a player's messagetypes_custom.txt that gives a type one.

The same arguments always give the same bytes.
"""
import os
import sys

from make_countries import csv_row, write

MONEY = "\xa4"

# Display settings: log, onmap, popup, pausepopup, icon, option.
LOG = {"log"}
ICON = {"log", "icon"}
POPUP = {"log", "popup"}
PAUSE = {"log", "pausepopup"}
MAP = {"log", "onmap"}
ICON_MAP = {"log", "icon", "onmap"}
POPUP_MAP = {"log", "popup", "onmap"}
PAUSE_MAP_OPTION = {"log", "pausepopup", "onmap", "option"}
POPUP_OPTION = {"log", "popup", "option"}

# The button of a popup of each category.
BUTTONS = {
    "cat_combat": "To arms",
    "cat_diplomacy": "Noted",
    "cat_trade": "Noted",
    "cat_event": "Very well",
    "cat_military": "Very well",
    "cat_government": "So be it",
    "cat_other": "Very well",
}

# category, then per type: name, settings, the settings' name of the type, the popup's header, the news.
# The news may use the variables the game gives the type; "$COUNTRY$" and the ruler's names are those of the
# player's own country unless a type's sender says otherwise.
GROUPS = [
    ("cat_combat", [
        ("LANDBATTLEOVER", POPUP, "A land battle we fought ends", "$NAME$", "$NAME$ is over: $WINORLOSE$!"),
        ("NAVALBATTLEOVER", POPUP, "A sea battle we fought ends", "$NAME$", "$NAME$ is over: $WINORLOSE$!"),
        ("ATTACKUS", ICON_MAP, "We are attacked on land", "We are attacked",
         "$ATTACKER$ has attacked our troops at $PROV$."),
        ("ATTACKTHEM", MAP, "We attack on land", "We attack", "Our troops have attacked $DEFENDER$ at $PROV$."),
        ("NAVALATTACKUS", ICON_MAP, "Our fleet is attacked", "Our fleet is attacked",
         "$ATTACKER$ has engaged our fleet off $PROV$."),
        ("NAVALATTACKTHEM", MAP, "Our fleet attacks", "Our fleet attacks",
         "Our fleet has engaged $DEFENDER$ off $PROV$."),
        ("SIEGEUS", ICON_MAP, "An enemy besieges one of our provinces", "$PROV$ besieged",
         "$ATTACKER$ has laid siege to $PROV$."),
        ("SIEGETHEM", MAP, "We besiege a province", "Siege of $PROV$",
         "Our troops have laid siege to $PROV$, held by $DEFENDER$."),
        ("SIEGEOVER", POPUP, "A siege we took part in ends", "$NAME$", "$NAME$ is over: $WINNER$ holds the fortress."),
        ("SIEGEOVER_ABANDON", MAP, "A siege is abandoned", "Siege abandoned",
         "$ATTACKER$ has abandoned the siege of $SETTLEMENT$."),
    ]),
    ("cat_military", [
        ("REVOLT", POPUP_MAP, "Rebels rise in one of our provinces", "Revolt in $PROV$",
         "$REBELS$ have risen in revolt in $PROV$."),
        ("REVOLTSIEGE", POPUP, "Rebels take one of our provinces", "$PROV$ falls to the rebels",
         "$REBELS$ have taken $PROV$. $EFFECT$"),
        ("UNIT_CONSTRUCTED", ICON, "A regiment or ship of ours is ready", "New forces",
         "A new $UNIT$ has been raised in $PROV$."),
        ("UNITARRIVED", LOG, "Our army or fleet arrives, or an army boards ship", "Arrival",
         "$NAME$ has reached $PROV$."),
        ("UNITHALTED", LOG, "Our army or fleet halts short of its goal", "March halted",
         "$NAME$ halts in $PROV$: $REASON$"),
        ("UNITREFUSED", LOG, "Our army or fleet cannot carry out an order", "Order refused",
         "$NAME$ in $PROV$ cannot carry out the order: $REASON$"),
        ("DISBAND", LOG, "We disband a unit", "Unit disbanded", "$UNIT$ has been disbanded."),
        ("SHIPSUNK", ICON, "Our ships are lost to attrition", "Ships lost",
         "Attrition has sunk $NUMBER$ of our ships near $PROV$."),
        ("SCORCHEDEARTHUS", MAP, "Our troops scorch the land", "Scorched earth",
         "Our troops have scorched the land of $PROVINCE$."),
        ("LEADER_ARRIVED", ICON, "A new commander enters our service", "A new commander",
         "$LEADERNAME$ has entered our service."),
        ("LEADER_GAINED_TRAIT", ICON, "One of our commanders gains a trait", "A commander learns",
         "$LEADER$, commanding $UNIT$ in $LOCATION$, has gained the trait $TRAIT$."),
        ("DOMINANCE_OBJECTIVE_TAKEN_PLAYER", ICON, "We take a dominance objective", "Objective taken",
         "We have taken $PROV$ from $GIVER$ (objective: $TYPE$)."),
        ("DOMINANCE_OBJECTIVE_TAKEN", LOG, "Another country takes a dominance objective", "Objective taken",
         "$TAKER$ has taken $PROV$ from $GIVER$ (objective: $TYPE$)."),
        ("DOMINANCE_OBJECTIVE_LOST_PLAYER", ICON, "We lose a dominance objective", "Objective lost",
         "We have lost $PROV$ to $TAKER$ (objective: $TYPE$)."),
        ("DOMINANCE_OBJECTIVE_LOST", LOG, "Another country loses a dominance objective", "Objective lost",
         "$GIVER$ has lost $PROV$ to $TAKER$ (objective: $TYPE$)."),
        ("NEW_LAND_DOMINANCE", POPUP, "A country becomes the dominant land power", "Masters of the land",
         "$FROM$ is now the dominant land power."),
        ("NEW_NAVAL_DOMINANCE", POPUP, "A country becomes the dominant sea power", "Masters of the sea",
         "$FROM$ now rules the seas."),
    ]),
    ("cat_diplomacy", [
        ("DECLWAR", PAUSE_MAP_OPTION, "War is declared on us", "War!",
         "$AGRESSOR$ has declared war on us. $WAR$ has begun."),
        ("WEDECLWAR", LOG, "We declare war", "War declared", "We have declared war on $DEFENDER$. $WAR$ has begun."),
        ("DECLWAROTHER", LOG, "A war breaks out between other countries", "War declared",
         "$AGRESSOR$ has declared war on $DEFENDER$."),
        ("PEACEACCEPT", POPUP, "Our peace offer is accepted", "Peace", "$RECIPIENT$ has accepted our terms. $TERMS$"),
        ("PEACEWEACCEPT", LOG, "We accept a peace offer", "Peace", "We have made peace with $ACTOR$. $TERMS$"),
        ("PEACEWEINVOLVED", POPUP, "A peace binds our side of a war", "Peace",
         "$ACTOR$ and $RECIPIENT$ have made peace, and the treaty binds us. $TERMS$"),
        ("PEACEACCEPTENEMY", ICON, "One of our enemies makes peace", "Peace",
         "$ACTOR$ and $RECIPIENT$ have made peace. $TERMS$"),
        ("PEACEACCEPTOTHER", LOG, "Other countries make peace", "Peace", "$ACTOR$ and $RECIPIENT$ have made peace."),
        ("PEACEREJECT", POPUP, "Our peace offer is rejected", "No peace", "$RECIPIENT$ has rejected our terms."),
        ("PEACEWEREJECT", LOG, "We reject a peace offer", "No peace", "We have rejected the terms of $ACTOR$."),
        ("PEACEREJECTOTHER", LOG, "A peace offer between other countries is rejected", "No peace",
         "$RECIPIENT$ has rejected the terms of $ACTOR$."),
        ("WHITEPEACEWE", POPUP, "A war of ours ends in a white peace", "White peace",
         "A war we fought has dragged on too long and ends in a white peace."),
        ("WHITEPEACEOTHER", LOG, "A war of others ends in a white peace", "White peace",
         "A war has dragged on too long and ends in a white peace."),
        ("INDEPENDANCE", POPUP_OPTION, "A country wins its independence", "Independence",
         "$ACTOR$ has won its independence from $OPRESSOR$."),
        ("COALITION_CREATE_WE_LEADER", ICON, "We form a coalition", "A new coalition",
         "We have formed a coalition against $TARGET$."),
        ("COALITION_CREATE_WE_TARGET", POPUP, "A coalition forms against us", "A coalition against us",
         "$LEADER$ has formed a coalition against us."),
        ("COALITION_CREATE_OTHER", LOG, "A coalition forms", "A new coalition",
         "$LEADER$ has formed a coalition against $TARGET$."),
        ("COALITION_DISBAND_WE_LEADER", ICON, "Our coalition breaks up", "Coalition ended",
         "Our coalition against $TARGET$ has broken up."),
        ("COALITION_DISBAND_WE_MEMBER", ICON, "A coalition we belong to breaks up", "Coalition ended",
         "The coalition of $LEADER$ against $TARGET$ has broken up."),
        ("COALITION_DISBAND_WE_TARGET", ICON, "A coalition against us breaks up", "Coalition ended",
         "The coalition of $LEADER$ against us has broken up."),
        ("COALITION_DISBAND_OTHER", LOG, "A coalition breaks up", "Coalition ended",
         "The coalition of $LEADER$ against $TARGET$ has broken up."),
        ("MILALLACCEPT", ICON, "A country accepts our invitation to the coalition", "Coalition joined",
         "$JOINER$ has joined our coalition."),
        ("MILALLJOINACCEPT", ICON, "A coalition accepts us", "Coalition joined",
         "$LEADER$ has accepted us into the coalition."),
        ("MILALLWEACCEPT", LOG, "We join a coalition that invited us", "Coalition joined",
         "We have joined the coalition of $LEADER$."),
        ("MILALLJOINWEACCEPT", LOG, "We accept a country into our coalition", "Coalition joined",
         "$JOINER$ has joined our coalition."),
        ("MILLALLINVACCEPTOTHER", LOG, "A country joins a coalition", "Coalition joined",
         "$JOINER$ has joined the coalition of $LEADER$."),
        ("MILALLJOINREJECT", ICON, "A coalition refuses us", "Coalition refused",
         "$LEADER$ has refused us a place in the coalition."),
        ("MILALLREJECT", ICON, "A country refuses to join our coalition", "Coalition refused",
         "$JOINER$ has refused to join our coalition."),
        ("MILALLJOINWEREJECT", LOG, "We refuse a country a place in our coalition", "Coalition refused",
         "We have refused $JOINER$ a place in our coalition."),
        ("MILALLWEREJECT", LOG, "We refuse to join a coalition", "Coalition refused",
         "We have declined to join the coalition of $LEADER$."),
        ("MILLALLJOINREJECTOTHER", LOG, "A country stays out of a coalition", "Coalition refused",
         "$JOINER$ will not join the coalition of $LEADER$."),
        ("COALITION_WE_KICK", LOG, "We expel a country from our coalition", "Expelled",
         "We have expelled $RECIPIENT$ from our coalition."),
        ("COALITION_WE_KICKED", POPUP, "We are expelled from a coalition", "Expelled",
         "$ACTOR$ has expelled us from the coalition."),
        ("MILALLWEBAN", LOG, "We break an alliance", "Alliance broken",
         "We have broken our alliance with $RECIPIENT$."),
        ("MILALLBAN", ICON, "An ally breaks with us", "Alliance broken", "$ACTOR$ has broken its alliance with us."),
        ("MILALLBANOTHER", LOG, "An alliance breaks", "Alliance broken", "$ACTOR$ has broken with $RECIPIENT$."),
        ("ALLYTAKEOVER", ICON, "An ally takes the lead of our war", "New war leader",
         "$ACTOR$ has taken the lead in the war against $TARGETLIST$."),
        ("ALLYTAKEOVERWE", ICON, "We take the lead of a war", "We lead the war",
         "We now lead the war against $TARGETLIST$."),
        ("MILALLHONOUR", ICON, "A country answers our call to arms", "Call to arms answered",
         "$RECIPIENT$ has answered our call to arms against $TARGETLIST$."),
        ("WEMILALLHONOUR", LOG, "We answer a call to arms", "Call to arms answered",
         "We have answered the call to arms of $ACTOR$ against $TARGETLIST$."),
        ("ENEMYMILALLHONOUR", POPUP_OPTION, "A country joins a war against us", "A new enemy",
         "$RECIPIENT$ has answered the call to arms of $ACTOR$ and is now at war with us."),
        ("OTHERMILALLHONOUR", LOG, "A country answers a call to arms", "Call to arms answered",
         "$RECIPIENT$ has answered the call to arms of $ACTOR$ against $TARGETLIST$."),
        ("MILALLDISHONOUR", ICON, "A country refuses our call to arms", "Call to arms refused",
         "$RECIPIENT$ has refused our call to arms."),
        ("WEMILALLDISHONOUR", LOG, "We refuse a call to arms", "Call to arms refused",
         "We have refused the call to arms of $ACTOR$."),
        ("OTHERMILALLDISHONOUR", LOG, "A country refuses a call to arms", "Call to arms refused",
         "$RECIPIENT$ has refused the call to arms of $ACTOR$."),
        ("WEINSU", LOG, "We insult a country", "Insult", "We have insulted $RECIPIENT$."),
        ("INSUTOUS", ICON, "A country insults us", "Insult", "$ACTOR$ has insulted us."),
        ("INSUOTHER", LOG, "A country insults another", "Insult", "$ACTOR$ has insulted $RECIPIENT$."),
        ("WE_INCREASE", LOG, "We work on better relations", "Better relations",
         "Our envoys work on our relations with $RECIPIENT$ (now $RELATION$)."),
        ("INCREASE_TO_US", ICON, "A country seeks better relations with us", "Better relations",
         "$ACTOR$ seeks better relations with us (now $RELATION$)."),
        ("INCREASE_OTHER", LOG, "A country seeks better relations with another", "Better relations",
         "$ACTOR$ seeks better relations with $RECIPIENT$."),
        ("WE_DECREASE", LOG, "We turn a country against our rival", "Intrigue",
         "Our envoys turn $RECIPIENT$ against $TARGET$ (now $RELATION$)."),
        ("DECREASE_TO_US", ICON, "A country tries to turn us against another", "Intrigue",
         "$ACTOR$ is trying to turn us against $TARGET$."),
        ("DECREASE_WE_TARGET", ICON, "A country turns another against us", "Intrigue",
         "$ACTOR$ is turning $RECIPIENT$ against us."),
        ("DECREASE_OTHER", LOG, "A country intrigues against another", "Intrigue",
         "$ACTOR$ is turning $RECIPIENT$ against $TARGET$."),
        ("WEGUARAT", LOG, "We guarantee a country", "Guarantee",
         "We now guarantee the independence of $RECIPIENT$."),
        ("GUARATOUS", ICON, "A country guarantees us", "Guarantee", "$ACTOR$ now guarantees our independence."),
        ("GUARATOOTHER", LOG, "A country guarantees another", "Guarantee",
         "$ACTOR$ now guarantees the independence of $RECIPIENT$."),
        ("ACCMILUS", ICON, "We are granted military access", "Military access",
         "$RECIPIENT$ has granted us military access."),
        ("WEACCMIL", LOG, "We grant military access", "Military access",
         "We have granted $ACTOR$ military access."),
        ("ACCMILOTHER", LOG, "A country grants military access", "Military access",
         "$RECIPIENT$ has granted $ACTOR$ military access."),
        ("OFFACCMILUS", ICON, "Our offer of military access is accepted", "Military access",
         "$RECIPIENT$ has accepted our offer of military access."),
        ("WEOFFACCMIL", LOG, "We accept an offer of military access", "Military access",
         "We have accepted military access from $ACTOR$."),
        ("OFFACCMILOTHER", LOG, "A country accepts an offer of military access", "Military access",
         "$RECIPIENT$ has accepted military access from $ACTOR$."),
        ("DECMILUS", ICON, "We are refused military access", "Military access refused",
         "$RECIPIENT$ has refused us military access."),
        ("WEDECMIL", LOG, "We refuse military access", "Military access refused",
         "We have refused $ACTOR$ military access."),
        ("DECMILOTHER", LOG, "A country refuses military access", "Military access refused",
         "$RECIPIENT$ has refused $ACTOR$ military access."),
        ("OFFDECMILUS", ICON, "Our offer of military access is declined", "Military access refused",
         "$RECIPIENT$ has declined our offer of military access."),
        ("WEDECOFFMIL", LOG, "We decline an offer of military access", "Military access refused",
         "We have declined the offer of military access from $ACTOR$."),
        ("DECOFFMILOTHER", LOG, "A country declines an offer of military access", "Military access refused",
         "$RECIPIENT$ has declined military access from $ACTOR$."),
        ("WECANTHEIRMIL", LOG, "We give up our military access", "Military access ended",
         "We have given up our military access to $RECIPIENT$."),
        ("WECANMIL", LOG, "We revoke a country's military access", "Military access ended",
         "We have revoked the military access of $RECIPIENT$."),
        ("CANCMILUS", ICON, "A country ends military access with us", "Military access ended",
         "$ACTOR$ has ended military access between us."),
        ("CANMILOTHE", LOG, "A country ends military access with another", "Military access ended",
         "$ACTOR$ has ended military access with $RECIPIENT$."),
        ("SENTEXPEDITIONUS", ICON, "Our expeditionary force is accepted", "Expeditionary force",
         "$RECIPIENT$ has taken $UNIT$ under its command."),
        ("WESENTEXPEDITION", ICON, "We receive an expeditionary force", "Expeditionary force",
         "$ACTOR$ has placed $UNIT$ under our command."),
        ("SENTEXPEDITIONOTHER", LOG, "A country sends an expeditionary force", "Expeditionary force",
         "$ACTOR$ has placed $UNIT$ under the command of $RECIPIENT$."),
        ("DECEXPEDITIONUS", ICON, "Our expeditionary force is declined", "Expeditionary force declined",
         "$RECIPIENT$ has declined our expeditionary force $UNIT$."),
        ("WEDECEXPEDITION", LOG, "We decline an expeditionary force", "Expeditionary force declined",
         "We have declined the expeditionary force of $ACTOR$."),
        ("DECEXPEDITIONOTHER", LOG, "A country declines an expeditionary force", "Expeditionary force declined",
         "$RECIPIENT$ has declined an expeditionary force from $ACTOR$."),
        ("REQUESTEXPEDITIONUS", LOG, "We take command of an expeditionary force", "Expeditionary force",
         "$UNIT$ of $RECIPIENT$ now serves under our command."),
        ("WEREQUESTEXPEDITION", ICON, "A country takes command of our expeditionary force", "Expeditionary force",
         "$ACTOR$ has taken $UNIT$ under its command."),
        ("REQUESTEXPEDITIONOTHER", LOG, "A country takes command of an expeditionary force", "Expeditionary force",
         "$ACTOR$ has taken $UNIT$ of $RECIPIENT$ under its command."),
        ("RETURNEXPEDITIONUS", LOG, "We return an expeditionary force", "Expeditionary force returned",
         "We have returned $UNIT$ to $RECIPIENT$."),
        ("WERETURNEXPEDITION", ICON, "Our expeditionary force comes back", "Expeditionary force returned",
         "$ACTOR$ has returned $UNIT$ to us."),
        ("RETURNEXPEDITIONOTHER", LOG, "A country returns an expeditionary force", "Expeditionary force returned",
         "$ACTOR$ has returned $UNIT$ to $RECIPIENT$."),
        # A request to the player that lapsed or fell through is news he must not miss: it comes forward.
        ("REQUESTLAPSED", POPUP, "A request to us lapses unanswered", "Request lapsed",
         "$ACTOR$'s request lapsed unanswered and was refused ($REQUEST$)."),
        ("REQUESTVOID", POPUP, "A request to us no longer stands", "Request void",
         "$ACTOR$'s request no longer stands and was refused ($REQUEST$)."),
    ]),
    ("cat_trade", [
        ("WARSUBSIDIES", ICON, "A country pays us war subsidies", "War subsidies",
         "$ACTOR$ pays us war subsidies of $VALUE$" + MONEY + " for $DURATION$ months."),
        ("WEWARSUBSIDIES", LOG, "We pay war subsidies", "War subsidies",
         "We pay $RECIPIENT$ war subsidies of $VALUE$" + MONEY + " for $DURATION$ months."),
        ("OTHERWARSUBSIDIES", LOG, "A country pays war subsidies", "War subsidies",
         "$ACTOR$ pays war subsidies to $RECIPIENT$."),
        ("CANCELWARSUBSIDIES", ICON, "Our war subsidies are stopped", "War subsidies ended",
         "$ACTOR$ has stopped its war subsidies to us."),
        ("WECANCELWARSUBSIDIES", LOG, "We stop paying war subsidies", "War subsidies ended",
         "We have stopped our war subsidies to $RECIPIENT$."),
        ("OTHERCANCELWARSUBSIDIES", LOG, "A country stops paying war subsidies", "War subsidies ended",
         "$ACTOR$ has stopped its war subsidies to $RECIPIENT$."),
        ("SELLPROV", ICON, "We buy a province", "Province bought",
         "We have bought $PROV$ from $ACTOR$ for $VALUE$" + MONEY + "."),
        ("WESELLPROV", LOG, "We sell a province", "Province sold",
         "We have sold $PROV$ to $RECIPIENT$ for $VALUE$" + MONEY + "."),
        ("OTHERSELLPROV", LOG, "A country sells a province", "Province sold",
         "$ACTOR$ has sold $PROV$ to $RECIPIENT$ for $VALUE$" + MONEY + "."),
        ("THEYDECLINESELLPROV", LOG, "Our offer of a province is declined", "Sale declined",
         "$RECIPIENT$ has declined to buy $PROV$ for $VALUE$" + MONEY + "."),
        ("BANKLOAN", LOG, "We take a loan", "A loan",
         "We have borrowed $VALUE$" + MONEY + " at $INTEREST$% interest, at a cost of $PRESTIGE$ prestige."),
        ("CANCELLOAN", LOG, "We refuse to repay a loan", "Loan refused",
         "We have refused to repay our loan from $CREDITOR$."),
        ("REPAIDLOAN", LOG, "We repay a loan", "Loan repaid", "We have repaid $SUM$" + MONEY + " to $CREDITOR$."),
    ]),
    ("cat_event", [
        ("EVENTHAPPENUS", LOG, "An event of ours", "$EVENT$", "$EVENT$: we chose $OPTION$."),
        ("EVENTHAPPENOTHER", LOG, "An event in another country", "$EVENT$", "$COUNTRY$: $EVENT$."),
        ("EVENTHAPPENOTHEROPTION", LOG, "A choice of another country", "$EVENT$",
         "$COUNTRY$: $EVENT$. They chose $OPTION$."),
        ("MAJOREVENTHAPPENOTHER", ICON, "A great event in another country", "$EVENT$", "$COUNTRY$: $EVENT$."),
        ("MAJOREVENTHAPPENOTHEROPTION", ICON, "A great choice of another country", "$EVENT$",
         "$COUNTRY$: $EVENT$. They chose $OPTION$."),
        ("DECISIONUS", LOG, "We take a decision", "$EVENT$", "We have decided: $EVENT$."),
        ("DECISIONOTHER", LOG, "Another country takes a decision", "$EVENT$", "$COUNTRY$ has decided: $EVENT$."),
        ("PROVDECISIONUS", LOG, "We take a decision for a province", "$EVENT$",
         "We have decided for $PROVINCENAME$: $EVENT$."),
        ("PROVDECISIONOTHER", LOG, "A decision for a province of another country", "$EVENT$",
         "$COUNTRY$ has decided for $PROVINCENAME$: $EVENT$."),
        ("EVENTLAPSED", LOG, "An event of ours waits too long for our choice", "$EVENT$",
         "$EVENT$: unanswered for four months, so $OPTION$ was chosen for us."),
    ]),
    ("cat_government", [
        ("BANKRUPT", PAUSE, "We go bankrupt", "Bankruptcy",
         "$COUNTRY$ has gone bankrupt: our creditors will wait no longer."),
        ("BANKRUPT_OTHER", LOG, "Another country goes bankrupt", "Bankruptcy", "$COUNTRY$ has gone bankrupt."),
        ("NEWMON", POPUP, "We have a new ruler", "$MONARCHNAME$",
         "$MOURN$$MONARCHNAME$ $RISE$ and $ACTION$ as $TITLE$ of $COUNTRY$ (administration $ADM$, diplomacy $DIP$, "
         "military $MIL$). $STAT$"),
        ("NEWMONOTHER", LOG, "Another country has a new ruler", "$MONARCHNAME$",
         "$MONARCHNAME$ $RISE$ and $ACTION$ as $TITLE$ of $COUNTRY$."),
        ("NEWIDEAWE", LOG, "We adopt an idea", "A new idea", "$COUNTRY$ has adopted the idea $IDEA$."),
        ("NEWIDEAOTHER", LOG, "Another country adopts an idea", "A new idea",
         "$COUNTRY$ has adopted the idea $IDEA$."),
        ("TRIGMOD", ICON, "A condition begins to affect our country", "$NAME$",
         "$COUNTRY$ is now affected by $NAME$."),
        ("TRIGMODLOST", ICON, "A condition no longer affects our country", "$NAME$",
         "$COUNTRY$ is no longer affected by $NAME$."),
        ("COUNTRYMODEXP", ICON, "A passing effect on our country ends", "$MOD$", "$MOD$ no longer affects $COUNTRY$."),
        ("PROVMODEXP", ICON, "A passing effect on one of our provinces ends", "$MOD$", "$MOD$ no longer affects $PROV$."),
    ]),
    ("cat_other", [
        ("BUILDING_DONE", ICON, "A building of ours is finished", "$NAME$ finished",
         "$NAME$ has been completed in $PROV$."),
        ("GAMESAVED", LOG, "The game is saved", "Game saved", "The game was saved as $NAME$."),
    ]),
]

# The headers that senders put into their messages as the messenger, and the news of a type nobody defined.
COMMON_TEXTS = [
    ("MESSAGE_HEAD_CHAN", "The Chancellery"),
    ("MESSAGE_HEAD_MARS", "The Marshal's Office"),
    ("MESSAGE_HEAD_ADM", "The Admiralty"),
    ("MESSAGE_HEAD_GOV", "The Treasury"),
]
NULL_TYPE = ("NULL_MESSAGE", "News of an unknown kind", "News", "News of an unknown kind has arrived.")


def type_block(name, settings, category):
    lines = ["%s = {" % name]
    for key in ("log", "onmap", "popup", "idle", "option", "pausepopup", "icon"):
        lines.append("\t%s = %s" % (key, "yes" if key in settings else "no"))
    lines += ["\tcategories = %s" % category, "}"]
    return lines


def message_types_file():
    lines = ["# Every kind of news the game tells the player, and how it is shown: in the message log, as a text",
             "# on the map, as a popup (which pausepopup also pauses the game with), or as an icon in the group of",
             "# its category. The player's messagetypes_custom.txt in the user folder is read over this file."]
    for category, types in GROUPS:
        for name, settings, _, _, _ in types:
            lines += type_block(name, settings, category)
    return "\n".join(lines) + "\n"


def type_rows(name, setup, header, news, button, option):
    rows = [csv_row(name + "_SETUP", setup), csv_row(name + "_LOG", news), csv_row(name + "_MAP", header),
            csv_row(name + "_HEADER", header), csv_row(name + "_1", news), csv_row(name + "_BTN1", button)]
    if option:
        rows += [csv_row(name + "_BTN2", "Close"), csv_row(name + "_BTN3", "Show me")]
    return rows


def localisation_file():
    rows = ["#CODE;ENGLISH;FRENCH;GERMAN;POLISH;SPANISH;ITALIAN;SWEDISH;CZECH;HUNGARIAN;DUTCH;PORTUGESE;"
            "RUSSIAN;FINNISH;x"]
    for category, types in GROUPS:
        for name, settings, setup, header, news in types:
            rows += type_rows(name, setup, header, news, BUTTONS[category], "option" in settings)
    name, setup, header, news = NULL_TYPE
    rows += type_rows(name, setup, header, news, BUTTONS["cat_other"], False)
    rows += [csv_row(key, text) for key, text in COMMON_TEXTS]
    return "\r\n".join(rows) + "\r\n"


def popup_rows(name, option):
    rows = [csv_row("%s_%d" % (name, line), "*") for line in range(2, 7)]
    if not option:
        rows += [csv_row(name + "_BTN2", "Close"), csv_row(name + "_BTN3", "Go there")]
    return rows


def popups_file():
    rows = ["#CODE;ENGLISH;FRENCH;GERMAN;POLISH;SPANISH;ITALIAN;SWEDISH;CZECH;HUNGARIAN;DUTCH;PORTUGESE;"
            "RUSSIAN;FINNISH;x"]
    for _, types in GROUPS:
        for name, settings, _, _, _ in types:
            rows += popup_rows(name, "option" in settings)
    rows += popup_rows(NULL_TYPE[0], False)
    return "\n".join(rows) + "\n"


def main(argv):
    folder = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    names = [name for _, types in GROUPS for name, _, _, _, _ in types]
    if len(names) != len(set(names)):
        sys.exit("a message type is named twice")
    write(folder, "interface/messagetypes.txt", message_types_file())
    write(folder, "localisation/messages.csv", localisation_file())
    write(folder, "localisation/message_popups.csv", popups_file())


if __name__ == "__main__":
    main(sys.argv)
